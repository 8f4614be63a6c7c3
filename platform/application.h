#pragma once
// The application object: start-up, the message loop, the application-wide accelerator
// translation, the program's error report, and the one place through which every modal
// interaction runs (message boxes, modal dialogs, popup menus), so that a test can answer
// them without timers.
//
// A TApplication sits beside the QApplication (which must exist first); there is at most
// one at a time, reachable through Instance().

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class QMenu;
class QWidget;
class TDialog;
class TWindow;
class TAcceleratorTable;

// Results of message boxes and dialogs, in the numbering of the classic dialog ids.
enum DialogResult : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDYES = 6, IDNO = 7 };

enum class MessageStyle { YesNoQuestion, OkInformation, OkWarning };

enum class ModalKind { MessageBox, Dialog, PopupMenu };

// What a test's answerer is shown. For a dialog, the dialog is already built and set up;
// for a popup menu, the answer is the chosen command (0 for none).
struct ModalRequest {
    ModalKind kind = ModalKind::MessageBox;
    QWidget* owner = nullptr;
    QString text;
    QString caption;
    MessageStyle style = MessageStyle::OkInformation;
    TDialog* dialog = nullptr;
    QMenu* menu = nullptr;
    QPoint screenPos;
};
using ModalAnswerer = std::function<int(const ModalRequest&)>;

class TApplication : public QObject {
    Q_OBJECT
public:
    explicit TApplication(const QString& name);
    ~TApplication() override;

    static TApplication* Instance();
    const QString& Name() const { return name_; }

    // Start-up: InitMainWindow (which makes MainWindow), shows it, then loads the accelerators.
    virtual void InitInstance();
    virtual void InitMainWindow() {}
    // Runs InitInstance and the message loop until the main window is gone; the exit code.
    int Run();

    TWindow* MainWindow() const { return mainWindow_; }
    void SetMainWindow(TWindow* window) { mainWindow_ = window; }

    // Accelerators, translated before normal dispatch in every window of the program.
    bool LoadAccelerators(int tableId);
    void SetAccelerators(std::unique_ptr<TAcceleratorTable> table);
    const TAcceleratorTable* Accelerators() const { return accelerators_.get(); }

    // The program's error report: a box in the program's dialog look naming the error code
    // (a modal dialog for the answerer: the message is control ErrorTextId, OK is IDOK).
    void Error(int code);
    static constexpr int ErrorIconId = 990, ErrorTextId = 991;

    // Modal interaction. A box stands above its owner and keeps the keyboard while it is open,
    // so its owner is a window on the screen: an owner that is not shown yet (a dialog still
    // being set up) lends the box to the nearest shown window it belongs to.
    int MessageBox(QWidget* owner, const QString& text, const QString& caption, MessageStyle style);
    int ExecDialog(TDialog* dialog);
    int TrackPopupMenu(QMenu* menu, QPoint screenPos, QWidget* owner);
    void SetModalAnswerer(ModalAnswerer answerer) { answerer_ = std::move(answerer); }
    bool HasModalAnswerer() const { return bool(answerer_); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool TranslateAccelerator(QObject* watched, QEvent* event);
    // When a window that has the keyboard closes, the window it belongs to gets it back: a
    // window manager may give it there, but without one the keyboard would go to no window.
    void ReturnKeyboard(QWidget* closing);

    QString name_;
    TWindow* mainWindow_ = nullptr;
    std::unique_ptr<TAcceleratorTable> accelerators_;
    ModalAnswerer answerer_;
};

// Whether an open modal window (a box, a modal dialog) blocks the input of `window`'s
// top-level window: true for the windows it waits on, false for the modal window itself and
// for the windows that belong to it.
bool IsBlockedByModalWindow(const QWidget* window);

// The window that gets the keyboard back when `window` closes, for a top-level window that is
// no child of it (a help viewer belongs to the window that asked for it). A window that is
// some window's child belongs to its parent's window without this.
void SetReturnWindow(QWidget* window, QWidget* owner);

// The classic "\r" line breaks of message texts, as plain text line breaks.
QString MessageText(const QString& text);

// A short beep, for start-up problems that are not worth a message.
void MessageBeep();
