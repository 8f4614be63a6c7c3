#include "dialogs/solved_dialog.h"

#include "platform/accessibility.h"
#include "dialogs/time_text.h"
#include "platform/application.h"
#include "platform/input_dialog.h"
#include "platform/profile_store.h"
#include "platform/resources.h"
#include "puzzle/position.h"
#include "puzzle/settings_layout.h"
#include "controls/puzzle_host.h"

#include <functional>

TSolvedDialog::TSolvedDialog(QWidget* parent, TPuzzleHost* mainWindow, int16_t moves, int32_t elapsed, bool solverUsed,
                             bool optimal)
    : TDialog(parent, "201"), MainWindow(mainWindow), Moves(moves), Elapsed(elapsed), SolverUsed(solverUsed),
      Optimal(optimal)
{
}

void TSolvedDialog::SetupWindow()
{
    ReadTextsWithDialog(this);
    SetControlText(MovesId, WordToText(uint16_t(Moves)));
    SetControlText(TimeId, TimeToText(Elapsed));
    if (SolverUsed) {
        SetControlText(MessageId, LoadString(Optimal ? 84 : 64, 62));
        return;
    }
    SetControlText(MessageId, LoadString(65, 62));
    UpdateRecords(Moves, Elapsed);
}

namespace {
// The stored records as `file` (the store, or the file under a change's lock) holds them; a
// missing record reads as the worst one, a malformed one as 0.
template <typename File>
int32_t BestTime(const File& file, const QString& section, const QString& key)
{
    return TextToInt(file.ReadString(section, key, LoadString(71, 62), 10).toStdString());
}

template <typename File>
int16_t BestMoves(const File& file, const QString& section, const QString& key)
{
    return int16_t(TextToInt(file.ReadString(section, key, LoadString(72, 62), 5).toStdString()));
}
}  // namespace

void TSolvedDialog::AskName(const QString& title, const QString& prompt, QString& name)
{
    TInputDialog question(this, title, prompt, name, 64);
    TApplication::Instance()->ExecDialog(&question);
}

// Each record is one change of its section: its value, the holder, the date and the start
// position, all or none. Another running copy may have stored a better record while the name
// was asked, so the change compares again with the file as it is under the lock and keeps the
// better one.
void TSolvedDialog::UpdateRecords(int16_t moves, int32_t elapsed)
{
    const QString fastest = Settings::FastestSection, fewest = Settings::FewestSection,
                  nameKey = Settings::NameKey, movesKey = Settings::MovesKey, timeKey = Settings::TimeKey;
    const QString today = DateToText();
    bool nameAsked = false;
    QString name;

    TProfileStore store(TProfileStore::DefaultPath());
    const int32_t bestTime = BestTime(store, fastest, timeKey);
    const int16_t bestMoves = BestMoves(store, fewest, movesKey);
    // The start of the game actually played, as the game keeps it, whatever became of the
    // copy in the settings file.
    const QString start = QString::fromStdString(PositionString(MainWindow->CurrentGame().StartPosition()));
    bool kept = true;
    const auto storeRecord = [&](const QString& section, const QString& valueKey, const QString& value,
                                 const std::function<bool(const TProfileView&)>& stillBetter) {
        kept = store.UpdateSection(section, [&](const TProfileView& now) {
            if (!stillBetter(now)) return QList<ProfileEntry>();
            return QList<ProfileEntry>{{valueKey, value}, {nameKey, name}, {Settings::DateKey, today}, {Settings::StateKey, start}};
        }) && kept;
    };

    if (elapsed < bestTime) {
        nameAsked = true;
        name = store.ReadString(fastest, nameKey, "", 63);
        AskName(LoadString(76, 62), LoadString(78, 62), name);
        storeRecord(fastest, timeKey, LongToText(elapsed).left(10),
                    [&](const TProfileView& now) { return elapsed < BestTime(now, fastest, timeKey); });
    }
    if (moves < bestMoves) {
        if (!nameAsked) {
            name = store.ReadString(fewest, nameKey, "", 63);
            AskName(LoadString(77, 62), LoadString(78, 62), name);
        }
        storeRecord(fewest, movesKey, LongToText(moves).left(5),
                    [&](const TProfileView& now) { return moves < BestMoves(now, fewest, movesKey); });
    }
    if (!kept)
        TApplication::Instance()->MessageBox(this, "Your record could not be kept in " + store.FilePath() + ":\r" +
                                                       store.ErrorString() + ".",
                                             "Hall of Fame", MessageStyle::OkWarning);
    MainWindow->UpdateRecordMenus();
}
