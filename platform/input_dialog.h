#pragma once
// The standard input dialog: a caption, a prompt and one line of text to edit. OK copies
// the edited text into the caller's buffer; Cancel leaves the buffer as it was.

#include "platform/dialog.h"

class TInputDialog : public TDialog {
    Q_OBJECT
public:
    // The buffer holds at most bufferSize - 1 characters, like the classic text buffer; they are
    // Unicode code points, counted as the settings file counts them.
    TInputDialog(QWidget* parent, const QString& title, const QString& prompt, QString& buffer, int bufferSize);

    static constexpr int PromptId = 100;
    static constexpr int EditId = 101;

protected:
    void SetupWindow() override;

private:
    QString title_;
    QString prompt_;
    QString& buffer_;
    int bufferSize_;
};
