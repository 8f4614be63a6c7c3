#pragma once
// A dialog built from a template: modal (run through the application's ExecDialog) or
// modeless (made once with MakeWindow, then hidden and shown). A captionless template makes
// a frameless tool window beside its parent.
//
// Controls report to the dialog by id. A dialog declares the ids it handles with OnCommand;
// an id it does not handle ends a modal dialog when it is OK or Cancel, and does nothing in a
// modeless one, so that a tool dialog is never destroyed behind the back of its owner.
// Esc and the close box send Cancel (id 2); Enter, with any modifiers, clicks the default
// button. A modeless dialog takes the keyboard when shown; while a modal box waits on a
// dialog, its controls send no commands.

#include "platform/dialog_template.h"
#include "platform/window_drag.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>

class TWindow;

class TDialog : public QDialog {
    Q_OBJECT
public:
    TDialog(QWidget* parent, const QString& templateName);
    // A dialog whose template is made by the program rather than read from the resources.
    TDialog(QWidget* parent, TDialogTemplate layout);

    // Builds the controls and runs SetupWindow once; false when the template is missing.
    bool Create();
    bool IsCreated() const { return created_; }
    // Makes a modeless dialog: Create, then shows it as the template asks. False on failure.
    bool MakeWindow();

    const QString& TemplateName() const { return templateName_; }
    const std::optional<TDialogTemplate>& Template() const { return template_; }
    QWidget* Control(int id) const;
    template <typename T>
    T* ControlAs(int id) const { return qobject_cast<T*>(Control(id)); }
    void SetControlText(int id, const QString& text);
    QString ControlText(int id) const;
    void ShowControl(int id, bool visible);

    void OnCommand(int id, std::function<void()> handler) { handlers_[id] = std::move(handler); }
    // A control's command, as if the control had been clicked with these keys held.
    void Command(int id, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The keyboard state of the event that sent the command being run (none between commands).
    Qt::KeyboardModifiers CommandModifiers() const { return commandModifiers_; }
    bool CtrlAndShiftHeld() const;

    void EndDialog(int result) { done(result); }

protected:
    virtual void SetupWindow() {}
    virtual void WMLButtonDown(QPoint point) { Q_UNUSED(point); }
    // Moves the captionless dialog with the mouse, as if by a caption.
    void StartWindowDrag();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Enter clicks the default button with whatever keys are held, like a click would.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void accept() override;

private:
    bool BuildControls();
    // The template's place from the owner's client area, to the device pixel: Qt's logical
    // position can be a device pixel off at a scale above 1.
    void PlaceAtTemplateDevicePoint();

    QString templateName_;
    std::optional<TDialogTemplate> template_;
    bool created_ = false;
    std::map<int, QWidget*> controls_;
    std::map<int, std::function<void()>> handlers_;
    Qt::KeyboardModifiers commandModifiers_;
    QPointer<QWidget> templateOwner_;  // the owner the template placed the dialog from
    QPoint templateOffset_;  // the template's corner in the owner's client area
    QPoint templatePlace_;   // where the template put the dialog, until it is placed exactly
    QPoint lastPressLocal_, lastPressGlobal_;  // the press being handled, for StartWindowDrag
    TWindowDrag drag_;
};
