#include "platform/application.h"

#include "platform/accelerators.h"
#include "platform/dialog.h"
#include "platform/frame.h"
#include "platform/help_engine.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/window.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace {
TApplication* TheApplication = nullptr;

// A box with an owner waits on the owner's windows only: the help windows, which belong to no
// window of the program, stay live beside it.
Qt::WindowModality ModalityFor(const QWidget* owner) { return owner ? Qt::WindowModal : Qt::ApplicationModal; }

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
    return QObject::eventFilter(watched, event);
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

QString MessageText(const QString& text)
{
    QString result = text;
    result.replace("\r\n", "\n");
    result.replace('\r', '\n');
    return result;
}

void MessageBeep() { QApplication::beep(); }
