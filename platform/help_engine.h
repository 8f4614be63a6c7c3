#pragma once
// The program's help viewer, called the way the classic help engine was: a help "file" such as
// "ZENTU.HLP" names a set of topics built into the program as resources, and a request shows
// its contents page or the topic of a keyword in a viewer window of our own.
//
// A help file named NAME.HLP lives under ":/help/name/" (the base name in lower case) as an
// index.json and one HTML page per topic. The index gives:
//   "title"     the file's title, shown in the viewer's caption
//   "contents"  the id of the contents topic
//   "style"     optional style sheet file applied to every page of the file
//   "size"      [width, height] of the main viewer
//   "windows"   secondary windows by name: { "picture": [width, height] }
//   "topics"    { id: { "title": ..., "file": "page.html" } }
//   "keywords"  { keyword: "topic" or "topic#anchor" }
// File, window and keyword names compare without regard to case.
//
// Links inside a page: "page.html" or "page.html#anchor" (a topic of the same file),
// "#anchor" (the same page), "OTHER.HLP" or "OTHER.HLP#topic" (another help file),
// "help:contents" and "help:index" (the current file's contents and keyword index).
//
// This is platform code: it knows nothing of the game whose help it shows.

#include <QPointer>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QCloseEvent;
class QPushButton;
class QTextBrowser;

enum HelpCommand : unsigned { HELP_QUIT = 2, HELP_INDEX = 3, HELP_KEY = 0x101 };

// Shows help. `file` is a help file name such as "ZENTU.HLP", optionally followed by ">window"
// to show the topic in that named secondary window ("ZENTU.HLP>picture"). HELP_INDEX shows the
// file's contents page, HELP_KEY the topic of the keyword `data`, HELP_QUIT closes every help
// window the program opened. Returns false when the request could not be shown (no window, an
// unknown command, a missing help file, a keyword with no topic).
bool WinHelp(QWidget* window, const QString& file, unsigned command, const QString& data = {});

// One help file, read from its index.json.
struct THelpFile {
    struct Topic {
        QString title;
        QString file;   // page file name inside the help file's folder
    };
    struct Keyword {
        QString text;   // as written in the index, shown in the keyword index page
        QString topic;
        QString anchor; // empty for the top of the topic
    };

    QString name;            // lower-case base name: "zentu"
    QString title;
    QString contents;        // id of the contents topic
    QString styleSheet;
    QSize mainSize;
    std::map<QString, QSize> windows;   // by lower-case window name
    std::map<QString, Topic> topics;    // by topic id
    std::vector<Keyword> keywords;      // sorted by text, without regard to case

    const Topic* FindTopic(const QString& id) const;
    // The topic id whose page file is `file`, or whose id is `file`; empty if none.
    QString TopicOfPage(const QString& file) const;
    const Keyword* FindKeyword(const QString& keyword) const;
    // The page's HTML, or a null string when the page is missing.
    QString PageHtml(const QString& topicId) const;
};

class THelpEngine;

// A help viewer window: a text browser with Contents, Index and Back buttons (the main viewer),
// or the text browser alone (a secondary window, whose links open in the main viewer).
// The window deletes itself when closed, and the engine forgets it at once, so that a request
// arriving before the deletion gets a new window.
class THelpWindow : public QWidget {
public:
    THelpWindow(THelpEngine& engine, bool secondary);

    bool IsSecondary() const { return secondary_; }
    // Each Show adds a page to the Back history; they return false when the page is missing.
    bool ShowTopic(const THelpFile& file, const QString& topicId, const QString& anchor = {});
    void ShowKeywordIndex(const THelpFile& file);
    void ShowMessage(const THelpFile* file, const QString& title, const QString& text);
    // Follows a link of the current page as a click would; false when it leads to no page.
    bool FollowLink(const QUrl& link);
    bool Back();

    // What the window shows: the topic id (empty on the keyword index and message pages),
    // the page title, and the help file (null on a message page of no file).
    QString TopicId() const;
    QString TopicTitle() const;
    const THelpFile* File() const;
    QTextBrowser* Browser() const { return browser_; }
    QPushButton* ContentsButton() const { return contentsButton_; }
    QPushButton* IndexButton() const { return indexButton_; }
    QPushButton* BackButton() const { return backButton_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class PageKind { Topic, KeywordIndex, Message };
    struct Page {
        PageKind kind;
        const THelpFile* file;
        QString topic;
        QString anchor;
        QString title;   // message pages only; topics take theirs from the file
        QString text;    // message pages only
    };

    void Push(Page page);
    void Render();
    QString KeywordIndexHtml(const THelpFile& file) const;
    // Shows where a link leads, in this window or, for a secondary window, in the main viewer.
    bool Open(const THelpFile& file, const QUrl& link);

    THelpEngine& engine_;
    const bool secondary_;
    QTextBrowser* browser_ = nullptr;
    QPushButton* contentsButton_ = nullptr;
    QPushButton* indexButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    std::vector<Page> history_;   // the current page last
};

// The one help engine behind WinHelp: the loaded help files and the open viewer windows.
class THelpEngine {
public:
    static THelpEngine& Instance();

    bool Request(QWidget* window, const QString& file, unsigned command, const QString& data);

    // Where a missing help file is reported. The default shows a warning message box; the
    // application points it at its own message boxes, tests at a recorder. An empty sink
    // restores the default.
    using MessageSink = std::function<void(QWidget* owner, const QString& text, const QString& caption)>;
    static void SetMessageSink(MessageSink sink);

    // The help file of that name ("ZENTU.HLP", any case), loaded on first use; null if missing.
    const THelpFile* File(const QString& fileName);

    // The open windows, null when not open.
    THelpWindow* MainWindow() const { return main_; }
    THelpWindow* SecondaryWindow(const QString& name) const;

    // The main viewer, made and shown if needed; a new one opens beside the owner's window.
    THelpWindow* OpenMainWindow(const THelpFile& file, QWidget* owner = nullptr);
    // Closes and deletes every help window.
    void Quit();
    // Drops a window that is closing by itself.
    void Forget(const THelpWindow* window);

private:
    THelpEngine() = default;
    THelpWindow* WindowFor(const THelpFile& file, const QString& windowName, QWidget* owner);
    static void Present(QWidget* window);

    std::map<QString, std::unique_ptr<THelpFile>> files_;   // by lower-case base name
    QPointer<THelpWindow> main_;
    std::map<QString, QPointer<THelpWindow>> secondary_;   // by lower-case window name
};
