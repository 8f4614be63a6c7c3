#include "platform/input_dialog.h"

#include "platform/application.h"
#include "settings/profile_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace {
// Holds the field to a number of characters counted as the settings file counts them (code
// points, ProfileText::Cut), so that a name of characters beyond the Basic Multilingual Plane
// is kept as typed and comes back whole; QLineEdit's own limit counts UTF-16 units. Input past
// the limit (a key, a paste) is cut to it.
class TCharacterLimit : public QValidator {
public:
    TCharacterLimit(int maxLength, QObject* parent) : QValidator(parent), maxLength_(maxLength) {}
    State validate(QString& input, int& pos) const override
    {
        const QString cut = ProfileText::Cut(input, maxLength_);
        if (cut.size() != input.size()) {
            input = cut;
            pos = std::min(pos, int(cut.size()));
        }
        return Acceptable;
    }

private:
    int maxLength_;
};
}  // namespace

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
        edit->setValidator(new TCharacterLimit(bufferSize_ - 1, edit));
        edit->setText(ProfileText::Cut(buffer_, bufferSize_ - 1));
        edit->selectAll();
        edit->setFocus();
        if (auto* prompt = ControlAs<QLabel>(PromptId)) prompt->setBuddy(edit);  // the prompt names the field
    }
    OnCommand(IDOK, [this] {
        if (auto* edit = ControlAs<QLineEdit>(EditId)) buffer_ = ProfileText::Cut(edit->text(), bufferSize_ - 1);
        EndDialog(IDOK);
    });
}
