#include "dialogs/about_dialog.h"

#include "platform/resources.h"

void TAboutDialog::SetupWindow()
{
    const QString version = (LoadString(1, 126) + "1.0").left(127);
    setWindowTitle("About Zentu");
    SetControlText(VersionId, version);
}
