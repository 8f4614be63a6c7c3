#include "platform/input_dialog.h"

#include "platform/application.h"

#include <QLabel>
#include <QLineEdit>

TInputDialog::TInputDialog(QWidget* parent, const QString& title, const QString& prompt, QString& buffer,
                           int bufferSize)
    : TDialog(parent, "32517"), title_(title), prompt_(prompt), buffer_(buffer), bufferSize_(bufferSize)
{
}

void TInputDialog::SetupWindow()
{
    setWindowTitle(title_);
    SetControlText(PromptId, prompt_);
    if (auto* edit = ControlAs<QLineEdit>(EditId)) {
        edit->setMaxLength(bufferSize_ - 1);
        edit->setText(buffer_.left(bufferSize_ - 1));
        edit->selectAll();
        edit->setFocus();
        if (auto* prompt = ControlAs<QLabel>(PromptId)) prompt->setBuddy(edit);  // the prompt names the field
    }
    OnCommand(IDOK, [this] {
        if (auto* edit = ControlAs<QLineEdit>(EditId)) buffer_ = edit->text().left(bufferSize_ - 1);
        EndDialog(IDOK);
    });
}
