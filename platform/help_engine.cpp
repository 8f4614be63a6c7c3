#include "platform/help_engine.h"

#include "platform/accessibility.h"
#include "platform/application.h"

#include "platform/placement.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("THelpEngine", text); }

const QSize DefaultMainSize(600, 540);

QString HelpFolder(const QString& name) { return QStringLiteral(":/help/%1/").arg(name); }

// "C:\HELP\ZENTU.HLP" -> "zentu"; empty for a name that cannot be a help file.
QString BaseName(const QString& fileName)
{
    QString base = fileName.trimmed();
    base = base.mid(std::max(base.lastIndexOf(u'/'), base.lastIndexOf(u'\\')) + 1);
    if (const qsizetype dot = base.lastIndexOf(u'.'); dot > 0) base.truncate(dot);
    base = base.toLower();
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9_-]+$"));
    return valid.match(base).hasMatch() ? base : QString();
}

QSize ReadSize(const QJsonValue& value, QSize fallback)
{
    const QJsonArray pair = value.toArray();
    const QSize size(pair.at(0).toInt(), pair.at(1).toInt());
    return pair.size() == 2 && size.isValid() && !size.isEmpty() ? size : fallback;
}

QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

std::unique_ptr<THelpFile> LoadHelpFile(const QString& name)
{
    QFile index(HelpFolder(name) + QStringLiteral("index.json"));
    if (!index.open(QIODevice::ReadOnly)) return nullptr;
    const QJsonObject root = QJsonDocument::fromJson(index.readAll()).object();

    auto file = std::make_unique<THelpFile>();
    file->name = name;
    file->title = root.value(u"title").toString();
    file->contents = root.value(u"contents").toString();
    if (const QString style = root.value(u"style").toString(); !style.isEmpty())
        file->styleSheet = ReadText(HelpFolder(name) + style);
    file->mainSize = ReadSize(root.value(u"size"), DefaultMainSize);

    const QJsonObject windows = root.value(u"windows").toObject();
    for (auto it = windows.begin(); it != windows.end(); ++it)
        file->windows[it.key().toLower()] = ReadSize(it.value(), DefaultMainSize / 2);

    const QJsonObject topics = root.value(u"topics").toObject();
    for (auto it = topics.begin(); it != topics.end(); ++it) {
        const QJsonObject topic = it.value().toObject();
        file->topics[it.key()] = {topic.value(u"title").toString(), topic.value(u"file").toString()};
    }

    const QJsonObject keywords = root.value(u"keywords").toObject();
    for (auto it = keywords.begin(); it != keywords.end(); ++it) {
        const QString target = it.value().toString();
        file->keywords.push_back({it.key(), target.section(u'#', 0, 0), target.section(u'#', 1)});
    }
    std::sort(file->keywords.begin(), file->keywords.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });

    if (!file->FindTopic(file->contents)) return nullptr;
    return file;
}

bool HasAnchor(const QTextDocument* document, const QString& name)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.charFormat().anchorNames().contains(name)) return true;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(name)) return true;
    }
    return false;
}

THelpEngine::MessageSink& SinkSlot()
{
    static THelpEngine::MessageSink sink;
    return sink;
}

void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption)
{
    if (const auto& sink = SinkSlot()) sink(owner, text, caption);
    else QMessageBox::warning(owner, caption, text);
}

}  // namespace

bool WinHelp(QWidget* window, const QString& file, unsigned command, const QString& data)
{
    return THelpEngine::Instance().Request(window, file, command, data);
}

// --- THelpFile ---

const THelpFile::Topic* THelpFile::FindTopic(const QString& id) const
{
    const auto it = topics.find(id);
    return it == topics.end() ? nullptr : &it->second;
}

QString THelpFile::TopicOfPage(const QString& page) const
{
    for (const auto& [id, topic] : topics)
        if (page.compare(topic.file, Qt::CaseInsensitive) == 0 || page == id) return id;
    return {};
}

const THelpFile::Keyword* THelpFile::FindKeyword(const QString& keyword) const
{
    const auto it = std::find_if(keywords.begin(), keywords.end(), [&](const Keyword& k) {
        return k.text.compare(keyword, Qt::CaseInsensitive) == 0;
    });
    return it == keywords.end() ? nullptr : &*it;
}

QString THelpFile::PageHtml(const QString& topicId) const
{
    const Topic* topic = FindTopic(topicId);
    if (!topic || topic->file.isEmpty()) return {};
    QFile page(HelpFolder(name) + topic->file);
    if (!page.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(page.readAll());
}

// --- THelpWindow ---

THelpWindow::THelpWindow(THelpEngine& engine, bool secondary)
    : engine_(engine), secondary_(secondary)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // An open help window does not keep the program running once its own windows are gone.
    setAttribute(Qt::WA_QuitOnClose, false);

    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(false);
    browser_->document()->setDocumentMargin(8);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { FollowLink(link); });

    auto* layout = new QVBoxLayout(this);
    const int margin = secondary ? 0 : 6;
    layout->setContentsMargins(margin, margin, margin, margin);
    if (!secondary) {
        auto* buttons = new QHBoxLayout;
        contentsButton_ = new QPushButton(Tr("&Contents"), this);
        indexButton_ = new QPushButton(Tr("&Index"), this);
        backButton_ = new QPushButton(Tr("&Back"), this);
        for (QPushButton* button : {contentsButton_, indexButton_, backButton_}) {
            button->setAutoDefault(false);
            button->setFocusPolicy(Qt::TabFocus);
            buttons->addWidget(button);
        }
        buttons->addStretch();
        layout->addLayout(buttons);
        connect(contentsButton_, &QPushButton::clicked, this, [this] { FollowLink(QUrl(QStringLiteral("help:contents"))); });
        connect(indexButton_, &QPushButton::clicked, this, [this] { FollowLink(QUrl(QStringLiteral("help:index"))); });
        connect(backButton_, &QPushButton::clicked, this, &THelpWindow::Back);
        for (const QKeySequence& key : {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Backspace)})
            connect(new QShortcut(key, this), &QShortcut::activated, this, &THelpWindow::Back);
    }
    layout->addWidget(browser_);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    browser_->setFocus();
}

bool THelpWindow::ShowTopic(const THelpFile& file, const QString& topicId, const QString& anchor)
{
    if (file.PageHtml(topicId).isNull()) {
        ShowMessage(&file, Tr("Topic Not Found"), Tr("The topic \"%1\" is missing from this help file.").arg(topicId));
        return false;
    }
    Push({PageKind::Topic, &file, topicId, anchor, {}, {}});
    return anchor.isEmpty() || HasAnchor(browser_->document(), anchor);
}

void THelpWindow::ShowKeywordIndex(const THelpFile& file)
{
    Push({PageKind::KeywordIndex, &file, {}, {}, {}, {}});
}

void THelpWindow::ShowMessage(const THelpFile* file, const QString& title, const QString& text)
{
    Push({PageKind::Message, file, {}, {}, title, text});
}

bool THelpWindow::FollowLink(const QUrl& link)
{
    const THelpFile* file = File();
    return file && Open(*file, link);
}

bool THelpWindow::Open(const THelpFile& file, const QUrl& link)
{
    const QString scheme = link.scheme().toLower();
    const QString path = link.path();
    // Where the link's page goes: here, or from a secondary window into the main viewer.
    const auto target = [this](const THelpFile& shown) { return secondary_ ? engine_.OpenMainWindow(shown, this) : this; };

    if (scheme == u"help") {
        if (path.compare(u"contents", Qt::CaseInsensitive) == 0) return target(file)->ShowTopic(file, file.contents);
        if (path.compare(u"index", Qt::CaseInsensitive) == 0) {
            target(file)->ShowKeywordIndex(file);
            return true;
        }
        return false;
    }
    if (!scheme.isEmpty()) return false;

    if (path.isEmpty()) {   // "#anchor" on this page
        const QString anchor = link.fragment();
        browser_->scrollToAnchor(anchor);
        return !anchor.isEmpty() && HasAnchor(browser_->document(), anchor);
    }
    if (path.endsWith(u".hlp", Qt::CaseInsensitive)) {
        const THelpFile* other = engine_.File(path);
        if (!other) {
            target(file)->ShowMessage(&file, Tr("Help File Not Found"), Tr("Cannot open the help file \"%1\".").arg(path));
            return false;
        }
        return target(*other)->ShowTopic(*other, link.hasFragment() ? link.fragment() : other->contents);
    }
    const QString topic = file.TopicOfPage(path);
    if (topic.isEmpty()) {
        target(file)->ShowMessage(&file, Tr("Topic Not Found"), Tr("No help topic is named \"%1\".").arg(path));
        return false;
    }
    return target(file)->ShowTopic(file, topic, link.fragment());
}

void THelpWindow::closeEvent(QCloseEvent* event)
{
    engine_.Forget(this);
    QWidget::closeEvent(event);
}

bool THelpWindow::Back()
{
    if (history_.size() < 2) return false;
    history_.pop_back();
    Render();
    return true;
}

QString THelpWindow::TopicId() const
{
    return !history_.empty() && history_.back().kind == PageKind::Topic ? history_.back().topic : QString();
}

QString THelpWindow::TopicTitle() const
{
    if (history_.empty()) return {};
    const Page& page = history_.back();
    switch (page.kind) {
    case PageKind::Topic: return page.file->FindTopic(page.topic)->title;
    case PageKind::KeywordIndex: return Tr("Index");
    case PageKind::Message: return page.title;
    }
    return {};
}

const THelpFile* THelpWindow::File() const
{
    return history_.empty() ? nullptr : history_.back().file;
}

void THelpWindow::Push(Page page)
{
    const auto same = [&](const Page& p) {
        return p.kind == page.kind && p.file == page.file && p.topic == page.topic && p.anchor == page.anchor
            && p.title == page.title && p.text == page.text;
    };
    // Asking again for the page already shown does not grow the Back history.
    if (history_.empty() || !same(history_.back())) history_.push_back(std::move(page));
    Render();
}

void THelpWindow::Render()
{
    const Page& page = history_.back();
    browser_->document()->setDefaultStyleSheet(page.file ? page.file->styleSheet : QString());
    switch (page.kind) {
    case PageKind::Topic:
        browser_->setHtml(page.file->PageHtml(page.topic));
        break;
    case PageKind::KeywordIndex:
        browser_->setHtml(KeywordIndexHtml(*page.file));
        break;
    case PageKind::Message: {
        QString html = QStringLiteral("<h1>%1</h1><p>%2</p>").arg(page.title.toHtmlEscaped(), page.text.toHtmlEscaped());
        if (page.file)
            html += Tr("<p>Choose a topic from the <a href=\"help:contents\">Contents</a> "
                       "or the <a href=\"help:index\">Index</a>.</p>");
        browser_->setHtml(html);
        break;
    }
    }
    if (!page.anchor.isEmpty()) browser_->scrollToAnchor(page.anchor);

    const QString title = TopicTitle();
    setWindowTitle(page.file && !page.file->title.isEmpty() ? page.file->title + QStringLiteral(" - ") + title : title);
    // A link followed in the open window changes the page under the reader: it hears the new
    // topic's title (a window that opens is read with its title anyway).
    if (isVisible() && isActiveWindow()) AnnounceToReaders(title);
    if (!secondary_) {
        backButton_->setEnabled(history_.size() > 1);
        contentsButton_->setEnabled(page.file != nullptr);
        indexButton_->setEnabled(page.file != nullptr);
    }
}

QString THelpWindow::KeywordIndexHtml(const THelpFile& file) const
{
    // Keywords grouped under their first letter, the groups flowing down three columns.
    struct Group {
        QString html;
        int lines = 0;
    };
    std::vector<Group> groups;
    QChar letter;
    for (const THelpFile::Keyword& keyword : file.keywords) {
        const QChar first = keyword.text.isEmpty() ? QChar() : keyword.text.front().toUpper();
        if (groups.empty() || first != letter) {
            groups.push_back({QStringLiteral("<h2>%1</h2>").arg(QString(first).toHtmlEscaped()), 3});   // a heading is about three lines high
            letter = first;
        } else {
            groups.back().html += QStringLiteral("<br>");
        }
        const THelpFile::Topic* topic = file.FindTopic(keyword.topic);
        QString href = topic ? topic->file : keyword.topic;
        if (!keyword.anchor.isEmpty()) href += u'#' + keyword.anchor;
        groups.back().html += QStringLiteral("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), keyword.text.toHtmlEscaped());
        ++groups.back().lines;
    }

    constexpr int columns = 3;
    int lines = 0;
    for (const Group& group : groups) lines += group.lines;
    QString html = Tr("<h1>Index</h1><p>Choose a word to see its topic.</p>")
                 + QStringLiteral("<table class=\"plain\" width=\"100%\"><tr><td width=\"33%\" style=\"vertical-align: top\">");
    int done = 0;
    int column = 1;
    for (const Group& group : groups) {
        // A group goes to the next column when most of it would lie below this column's share.
        if (column < columns && 2 * done + group.lines > 2 * column * lines / columns) {
            html += QStringLiteral("</td><td width=\"33%\" style=\"vertical-align: top\">");
            ++column;
        }
        html += group.html;
        done += group.lines;
    }
    return html + QStringLiteral("</td></tr></table>");
}

// --- THelpEngine ---

THelpEngine& THelpEngine::Instance()
{
    // Never destroyed: the windows it points to belong to the application, which may be gone
    // by the time static objects are destroyed.
    static THelpEngine* engine = new THelpEngine;
    return *engine;
}

void THelpEngine::SetMessageSink(MessageSink sink)
{
    SinkSlot() = std::move(sink);
}

const THelpFile* THelpEngine::File(const QString& fileName)
{
    const QString name = BaseName(fileName);
    if (name.isEmpty()) return nullptr;
    if (const auto it = files_.find(name); it != files_.end()) return it->second.get();
    std::unique_ptr<THelpFile> file = LoadHelpFile(name);
    if (!file) return nullptr;
    return files_.emplace(name, std::move(file)).first->second.get();
}

THelpWindow* THelpEngine::SecondaryWindow(const QString& name) const
{
    const auto it = secondary_.find(name.toLower());
    return it == secondary_.end() ? nullptr : it->second.data();
}

bool THelpEngine::Request(QWidget* window, const QString& file, unsigned command, const QString& data)
{
    if (!window) return false;
    if (command == HELP_QUIT) {
        Quit();
        return true;
    }
    if (command != HELP_INDEX && command != HELP_KEY) return false;

    const QString fileName = file.section(u'>', 0, 0).trimmed();
    const QString windowName = file.section(u'>', 1).trimmed().toLower();
    if (fileName.isEmpty()) return false;
    const THelpFile* help = File(fileName);
    if (!help) {
        ShowMessageBox(window, Tr("Cannot open the help file \"%1\".").arg(fileName), Tr("Help"));
        return false;
    }

    THelpWindow* viewer = WindowFor(*help, windowName, window);
    if (command == HELP_INDEX) return viewer->ShowTopic(*help, help->contents);
    const QString keyword = data.trimmed();
    if (keyword.isEmpty()) {
        viewer->ShowKeywordIndex(*help);
        return false;
    }
    if (const THelpFile::Keyword* entry = help->FindKeyword(keyword))
        return viewer->ShowTopic(*help, entry->topic, entry->anchor);
    viewer->ShowMessage(help, Tr("Topic Not Found"), Tr("No help topic is named \"%1\".").arg(keyword));
    return false;
}

THelpWindow* THelpEngine::OpenMainWindow(const THelpFile& file, QWidget* owner)
{
    return WindowFor(file, {}, owner);
}

THelpWindow* THelpEngine::WindowFor(const THelpFile& file, const QString& windowName, QWidget* owner)
{
    THelpWindow* window = nullptr;
    if (const auto size = file.windows.find(windowName); size != file.windows.end()) {
        QPointer<THelpWindow>& secondary = secondary_[windowName];
        if (!secondary) {
            secondary = new THelpWindow(*this, true);
            secondary->resize(size->second);
            if (owner) PlaceBesideWindow(secondary, owner->window(), EdgeLevel::Top);
        }
        window = secondary;
    } else {   // no window name, or one this file does not declare
        if (!main_) {
            main_ = new THelpWindow(*this, false);
            main_->resize(file.mainSize);
            if (owner) PlaceBesideWindow(main_, owner->window(), EdgeLevel::Top);
        }
        window = main_;
    }
    // Closing the viewer gives the keyboard back to the window that asked for it.
    if (owner) SetReturnWindow(window, owner);
    Present(window);
    return window;
}

void THelpEngine::Present(QWidget* window)
{
    // Shown before its page is set, so that the page is laid out (and scrolled) at its real size.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void THelpEngine::Forget(const THelpWindow* window)
{
    if (main_ == window) main_ = nullptr;
    std::erase_if(secondary_, [window](const auto& entry) { return entry.second == window; });
}

void THelpEngine::Quit()
{
    delete main_.data();
    for (auto& [name, window] : secondary_) delete window.data();
    secondary_.clear();
}
