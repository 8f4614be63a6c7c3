#pragma once
// The About box: the program's icon twice, the version line and OK.

#include "platform/dialog.h"

class TAboutDialog : public TDialog {
    Q_OBJECT
public:
    TAboutDialog(QWidget* parent, const QString& templateName) : TDialog(parent, templateName) {}

    static constexpr int VersionId = 989;

protected:
    void SetupWindow() override;
};
