#include "dialogs/solved_dialog.h"

#include "controls/accessibility.h"
#include "dialogs/time_text.h"
#include "platform/application.h"
#include "platform/input_dialog.h"
#include "platform/profile_store.h"
#include "platform/resources.h"
#include "puzzle/position.h"
#include "puzzle/puzzle_host.h"

TSolvedDialog::TSolvedDialog(QWidget* parent, TPuzzleHost* mainWindow, int16_t moves, int32_t elapsed, bool solverUsed)
    : TDialog(parent, "201"), MainWindow(mainWindow), Moves(moves), Elapsed(elapsed), SolverUsed(solverUsed)
{
}

void TSolvedDialog::SetupWindow()
{
    ReadTextsWithDialog(this);
    SetControlText(MovesId, WordToText(uint16_t(Moves)));
    SetControlText(TimeId, TimeToText(Elapsed));
    if (SolverUsed) {
        SetControlText(MessageId, LoadString(64, 62));
        return;
    }
    SetControlText(MessageId, LoadString(65, 62));
    UpdateRecords(Moves, Elapsed);
}

namespace {
// A record's section, written in its order: the value, the holder, the date, the start position.
void StoreRecord(const QString& section, const QString& valueKey, const QString& value, const QString& nameKey,
                 const QString& name, const QString& date, const QString& start)
{
    WriteSetting(section, valueKey, value);
    WriteSetting(section, nameKey, name);
    WriteSetting(section, "date", date);
    WriteSetting(section, "state", start);
}
}  // namespace

void TSolvedDialog::AskName(const QString& title, const QString& prompt, QString& name)
{
    TInputDialog question(this, title, prompt, name, 64);
    TApplication::Instance()->ExecDialog(&question);
}

void TSolvedDialog::UpdateRecords(int16_t moves, int32_t elapsed)
{
    const QString fastest = LoadString(66, 62), fewest = LoadString(67, 62), nameKey = LoadString(68, 62),
                  movesKey = LoadString(69, 62), timeKey = LoadString(70, 62);
    const QString today = DateToText();
    bool nameAsked = false;
    QString name;

    const QString bestTimeText = ReadSetting(fastest, timeKey, LoadString(71, 62), 10);
    const QString bestMovesText = ReadSetting(fewest, movesKey, LoadString(72, 62), 5);
    const QString start = ReadSetting("temp", "temp", LoadString(72, 62), 18);
    const int32_t bestTime = TextToInt(bestTimeText.toStdString());
    const int16_t bestMoves = int16_t(TextToInt(bestMovesText.toStdString()));

    if (elapsed < bestTime) {
        nameAsked = true;
        name = ReadSetting(fastest, nameKey, "", 63);
        AskName(LoadString(76, 62), LoadString(78, 62), name);
        StoreRecord(fastest, timeKey, LongToText(elapsed).left(10), nameKey, name, today, start);
    }
    if (moves < bestMoves) {
        if (!nameAsked) {
            name = ReadSetting(fewest, nameKey, "", 63);
            AskName(LoadString(77, 62), LoadString(78, 62), name);
        }
        StoreRecord(fewest, movesKey, LongToText(moves).left(5), nameKey, name, today, start);
    }
    MainWindow->UpdateRecordMenus();
}
