#include "platform/application.h"

#include "platform/accelerators.h"
#include "platform/dialog.h"
#include "platform/frame.h"
#include "platform/help_engine.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "platform/x11_window.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace {
TApplication* TheApplication = nullptr;

// A box with an owner waits on the owner's windows only: the help windows, which belong to no
// window of the program, stay live beside it.
Qt::WindowModality ModalityFor(const QWidget* owner) { return owner ? Qt::WindowModal : Qt::ApplicationModal; }

// The owner itself when it is on the screen, else the nearest shown window it belongs to.
QWidget* ShownOwner(QWidget* owner)
{
    while (owner && !owner->window()->isVisible()) owner = owner->window()->parentWidget();
    return owner ? owner->window() : nullptr;
}

const char* const ReturnWindowProperty = "returnWindow";

// Top-level windows that take the keyboard: not menus, tips or the desktop.
bool IsKeyboardWindow(const QWidget* window)
{
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool: return true;
    default: return false;
    }
}

// The window that a top-level window belongs to: its parent's window.
QWidget* OwnerOf(const QWidget* window) { return window->parentWidget() ? window->parentWidget()->window() : nullptr; }

// Whether a top-level window is `owner` or belongs to it, at any depth.
bool BelongsTo(const QWidget* window, const QWidget* owner)
{
    for (; window; window = OwnerOf(window))
        if (window == owner) return true;
    return false;
}

// The top-level window at the root of a window's chain of owners.
const QWidget* OwnerRoot(const QWidget* window)
{
    while (OwnerOf(window)) window = OwnerOf(window);
    return window;
}

// The error box in the look of the program's own dialogs: the program's icon and the message on
// a recessed panel, and the program's OK button below.
TDialogTemplate ErrorBoxTemplate(const QString& caption, const QString& text)
{
    TDialogTemplate layout;
    layout.rect = QRect(40, 40, 240, 64);
    layout.className = "BorDlg";
    layout.caption = caption;
    layout.style = 0x90C80000u;  // popup, visible, caption bar, system menu
    layout.controls = {
        {TApplication::ErrorIconId, "static", "ICON_1", {}, QRect(10, 12, 16, 16), 3},
        {TApplication::ErrorTextId, "static", text, {}, QRect(34, 10, 198, 22), 0},
        {-1, "BorShade", {}, {}, QRect(4, 4, 232, 32), 1},
        {IDOK, "BorBtn", "Button", "OK", QRect(104, 40, 32, 20), 1},
    };
    return layout;
}
}  // namespace

TApplication::TApplication(const QString& name) : name_(name)
{
    TheApplication = this;
    qApp->installEventFilter(this);
    KeepFixedSizesExact();
    THelpEngine::SetMessageSink([this](QWidget* owner, const QString& text, const QString& caption) {
        MessageBox(owner, text, caption, MessageStyle::OkWarning);
    });
}

TApplication::~TApplication()
{
    if (TheApplication == this) TheApplication = nullptr;
    THelpEngine::SetMessageSink(nullptr);
}

TApplication* TApplication::Instance() { return TheApplication; }

void TApplication::InitInstance()
{
    InitMainWindow();
    if (!mainWindow_) return;
    mainWindow_->Create();
    mainWindow_->window()->show();
    mainWindow_->window()->activateWindow();
    if (!LoadAccelerators(100)) MessageBeep();
}

int TApplication::Run()
{
    InitInstance();
    if (!mainWindow_) return 1;
    // The main window's close ends the loop at once. quit() would first ask every other window
    // to close and give up when one (a tool window that only hides on its next tick) refuses.
    if (TFrame* frame = FrameOf(mainWindow_))
        connect(frame, &TFrame::closed, qApp, [] { QCoreApplication::exit(0); });
    qApp->exec();
    return 0;
}

bool TApplication::LoadAccelerators(int tableId)
{
    auto table = std::make_unique<TAcceleratorTable>(TAcceleratorTable::FromData(LoadAcceleratorData(tableId)));
    if (table->IsEmpty()) return false;
    accelerators_ = std::move(table);
    return true;
}

void TApplication::SetAccelerators(std::unique_ptr<TAcceleratorTable> table) { accelerators_ = std::move(table); }

void TApplication::Error(int code)
{
    TDialog box(mainWindow_ ? mainWindow_->window() : nullptr,
                ErrorBoxTemplate(name_, QString("The program could not complete the action (error %1).").arg(code)));
    ExecDialog(&box);
}

int TApplication::MessageBox(QWidget* owner, const QString& text, const QString& caption, MessageStyle style)
{
    if (answerer_) {
        ModalRequest request;
        request.kind = ModalKind::MessageBox;
        request.owner = owner;
        request.text = text;
        request.caption = caption;
        request.style = style;
        return answerer_(request);
    }
    owner = ShownOwner(owner);
    QMessageBox box(owner);
    box.setWindowModality(ModalityFor(owner));
    box.setWindowTitle(caption);
    box.setText(MessageText(text));
    box.setTextFormat(Qt::PlainText);
    if (style == MessageStyle::YesNoQuestion) {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    }
    box.setIcon(style == MessageStyle::OkWarning ? QMessageBox::Warning : QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}

int TApplication::ExecDialog(TDialog* dialog)
{
    if (!dialog || !dialog->Create()) return -1;
    if (QWidget* owner = dialog->parentWidget(); owner && ShownOwner(owner) != owner->window()) {
        const QPoint place = dialog->pos();
        dialog->setParent(ShownOwner(owner), dialog->windowFlags());
        dialog->move(place);
    }
    dialog->setWindowModality(ModalityFor(dialog->parentWidget()));
    if (answerer_) {
        ModalRequest request;
        request.kind = ModalKind::Dialog;
        request.owner = dialog->parentWidget();
        request.dialog = dialog;
        request.caption = dialog->windowTitle();
        return answerer_(request);
    }
    return dialog->exec();
}

int TApplication::TrackPopupMenu(QMenu* menu, QPoint screenPos, QWidget* owner)
{
    if (answerer_) {
        ModalRequest request;
        request.kind = ModalKind::PopupMenu;
        request.owner = owner;
        request.menu = menu;
        request.screenPos = screenPos;
        return answerer_(request);
    }
    int chosen = 0;
    const auto connection = connect(menu, &QMenu::triggered, menu, [&chosen](QAction* action) {
        RestoreMenuCheck(action);
        if (action->isEnabled()) chosen = CommandOf(action);
    });
    menu->exec(screenPos);
    disconnect(connection);
    return chosen;
}

bool TApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && TranslateAccelerator(watched, event)) return true;
    if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        auto* window = static_cast<QWidget*>(watched);
        // Qt forgets the active window before the window hides, but its native window still has
        // the keyboard then; a window that had none (the player is in another program) gives none.
        const bool hadKeyboard = QApplication::activeWindow() == window ||
                                 (window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle());
        if (IsKeyboardWindow(window) && hadKeyboard) ReturnKeyboard(window);
    }
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        auto* window = static_cast<QWidget*>(watched);
        // A click on a window that a box waits on (a window manager gives it the keyboard, and
        // without one Qt does) hands the keyboard back to the box, which comes to the top.
        if (IsBlockedByModalWindow(window))
            QTimer::singleShot(0, this, [] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || !modal->isVisible() || modal->isActiveWindow()) return;
                modal->raise();
                modal->activateWindow();
            });
    }
    return QObject::eventFilter(watched, event);
}

void TApplication::ReturnKeyboard(QWidget* closing)
{
    QWidget* owner = OwnerOf(closing);
    if (!owner) owner = qvariant_cast<QPointer<QWidget>>(closing->property(ReturnWindowProperty));
    if (!owner && mainWindow_ && mainWindow_->window() != closing) owner = mainWindow_->window();
    if (!owner) return;
    // Once the window is off the screen, and only if no other window has taken the keyboard
    // meanwhile; a box still open keeps it.
    QTimer::singleShot(0, owner, [owner = QPointer<QWidget>(owner), closing = QPointer<QWidget>(closing)] {
        QWidget* active = QApplication::activeWindow();
        if (active && active->isVisible() && active != closing.data()) return;
        QWidget* target = QApplication::activeModalWidget();
        if (!target) target = owner;
        while (target && !target->isVisible()) target = OwnerOf(target);
        if (target) target->activateWindow();
    });
}

bool TApplication::TranslateAccelerator(QObject* watched, QEvent* event)
{
    if (!accelerators_ || !mainWindow_ || !mainWindow_->IsCreated()) return false;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    // Keys of the main window and of its tool dialogs; other windows (help) keep theirs.
    QWidget* top = widget->window();
    QWidget* mainTop = mainWindow_->window();
    if (top != mainTop && !(top->parentWidget() && top->parentWidget()->window() == mainTop)) return false;

    const int command = accelerators_->Match(*static_cast<QKeyEvent*>(event));
    if (command == 0) return false;
    // A greyed menu item's key does nothing, but it is still the accelerator's key.
    if (TFrame* frame = FrameOf(mainWindow_)) {
        const int state = GetMenuState(frame->Bar(), command);
        if (state != -1 && (state & MF_GRAYED)) return true;
    }
    mainWindow_->SendCommand(command);
    return true;
}

bool IsBlockedByModalWindow(const QWidget* window)
{
    if (!window) return false;
    const QWidget* top = window->window();
    for (const QWidget* modal : QApplication::topLevelWidgets()) {
        if (!modal->isVisible() || !modal->isModal() || BelongsTo(top, modal)) continue;
        // An application-modal window waits on every window; a window-modal one on the
        // windows of its owner's family.
        if (modal->windowModality() == Qt::ApplicationModal) return true;
        const QWidget* root = OwnerRoot(modal);
        if (BelongsTo(top, root)) return true;
    }
    return false;
}

void SetReturnWindow(QWidget* window, QWidget* owner)
{
    if (window) window->setProperty(ReturnWindowProperty, QVariant::fromValue(QPointer<QWidget>(owner ? owner->window() : nullptr)));
}

QString MessageText(const QString& text)
{
    QString result = text;
    result.replace("\r\n", "\n");
    result.replace('\r', '\n');
    return result;
}

void MessageBeep() { QApplication::beep(); }
