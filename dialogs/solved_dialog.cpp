#include "dialogs/solved_dialog.h"

#include "platform/accessibility.h"
#include "records/time_text.h"
#include "platform/application.h"
#include "platform/input_dialog.h"
#include "settings/profile_store.h"
#include "platform/resources.h"
#include "records/solve_history.h"
#include "puzzle/position.h"
#include "puzzle/settings_layout.h"
#include "controls/puzzle_host.h"

using zentu::Mover;
using zentu::PositionString;
using zentu::SolveEntry;
using zentu::TextToInt;


TSolvedDialog::TSolvedDialog(QWidget* parent, TPuzzleHost* mainWindow, int16_t moves, int32_t elapsed, bool solverUsed,
                             SolveEntry solve, QDate solvedOn)
    : TDialog(parent, "201"), MainWindow(mainWindow), Moves(moves), Elapsed(elapsed), SolverUsed(solverUsed),
      Solve(std::move(solve)), SolvedOn(solvedOn)
{
}

void TSolvedDialog::SetupWindow()
{
    ReadTextsWithDialog(this);
    SetControlText(MovesId, WordToText(uint16_t(Moves)));
    SetControlText(TimeId, TimeToText(Elapsed));
    const Mover mover = MainWindow->CurrentGame().MovedBy();
    // Each helper says in its own words that it helped; the player's own solve may set a record.
    const int message = !SolverUsed ? 65 : mover == Mover::Hint ? 80 : mover == Mover::OptimalSolver ? 84 : 64;
    SetControlText(MessageId, LoadString(message, 62));
    KeepSolve(!SolverUsed);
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

// The solve's entry and each record beaten go in one change: a record is its value, the holder,
// the date and the start position, all or none. Another running copy may have stored a better
// record while the name was asked, so the change compares again with the file as it is under
// the lock and keeps the better one.
void TSolvedDialog::KeepSolve(bool recordsCount)
{
    const QString fastest = zentu::Settings::FastestSection, fewest = zentu::Settings::FewestSection,
                  nameKey = zentu::Settings::NameKey, movesKey = zentu::Settings::MovesKey, timeKey = zentu::Settings::TimeKey;
    const int16_t moves = Moves;
    const int32_t elapsed = Elapsed;
    bool nameAsked = false;
    QString name;

    TProfileStore store(TProfileStore::DefaultPath());
    // The records as they stand, from one read of the file without the lock: the name question
    // waits for the player, never inside a change. The read's copy of the file is let go before
    // the change reads it again.
    bool fasterTime = false, fewerMoves = false;
    if (recordsCount) {
        const TProfileView before = store.Snapshot().value_or(TProfileView());
        fasterTime = elapsed < BestTime(before, fastest, timeKey);
        fewerMoves = moves < BestMoves(before, fewest, movesKey);
        if (fasterTime || fewerMoves) name = before.ReadString(fasterTime ? fastest : fewest, nameKey, "", 63);
    }
    if (fasterTime) {
        nameAsked = true;
        AskName(LoadString(76, 62), LoadString(78, 62), name);
    }
    if (fewerMoves && !nameAsked) AskName(LoadString(77, 62), LoadString(78, 62), name);

    const QString today = DateToText(SolvedOn);
    // The start of the game actually played, as the game keeps it, whatever became of the
    // copy in the settings file.
    const QString start = QString::fromStdString(PositionString(MainWindow->CurrentGame().StartPosition()));
    const auto record = [&](const QString& valueKey, const QString& value) {
        return QList<ProfileEntry>{{valueKey, value}, {nameKey, name}, {zentu::Settings::DateKey, today}, {zentu::Settings::StateKey, start}};
    };
    const bool kept = store.Update([&](const TProfileView& now) {
        QList<ProfileSectionChange> changes{HistoryChange(now, Solve)};
        if (fasterTime && elapsed < BestTime(now, fastest, timeKey))
            changes.push_back({fastest, record(timeKey, LongToText(elapsed).left(10))});
        if (fewerMoves && moves < BestMoves(now, fewest, movesKey))
            changes.push_back({fewest, record(movesKey, LongToText(moves).left(5))});
        return changes;
    });
    if (!kept) {
        const bool record = fasterTime || fewerMoves;
        TApplication::Instance()->MessageBox(this,
                                             (record ? "This game and your record could not be kept in "
                                                     : "This game could not be kept in the statistics in ")
                                                 + store.FilePath() + ":\r" + store.ErrorString() + ".",
                                             record ? "Hall of Fame" : "Statistics", MessageStyle::OkWarning);
    }
    if (recordsCount) MainWindow->UpdateRecordMenus();
}
