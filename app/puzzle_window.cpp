#include "app/puzzle_window.h"

#include "controls/accessibility.h"
#include "controls/commands.h"
#include "grid/grid_layout.h"
#include "controls/clock.h"
#include "controls/pushrod.h"
#include "dialogs/about_dialog.h"
#include "dialogs/preset_dialog.h"
#include "dialogs/record_menus.h"
#include "records/solve_history.h"
#include "dialogs/solved_dialog.h"
#include "dialogs/solver_dialog.h"
#include "dialogs/statistics_dialog.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/frame.h"
#include "platform/help_engine.h"
#include "platform/input_dialog.h"
#include "platform/menu.h"
#include "settings/profile_store.h"
#include "platform/resources.h"
#include "platform/system_clock.h"
#include "puzzle/position.h"
#include "puzzle/saved_game.h"
#include "puzzle/scramble.h"
#include "puzzle/settings_layout.h"
#include "solver/par_position.h"
#include "solver/solve_record.h"

#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

using zentu::BottomLeftPinId;
using zentu::BottomRightPinId;
using zentu::ChooseHint;
using zentu::CornerFromPosition;
using zentu::DialHands;
using zentu::DialId;
using zentu::DialOrigin;
using zentu::Game;
using zentu::GameState;
using zentu::GridCellSize;
using zentu::Hint;
using zentu::HintText;
using zentu::IsCorner;
using zentu::ParFromText;
using zentu::ParsePosition;
using zentu::PinOrigin;
using zentu::PinStates;
using zentu::PinUp;
using zentu::PlayResult;
using zentu::PlayedMove;
using zentu::PositionHands;
using zentu::PositionString;
using zentu::RandomPositionOfPar;
using zentu::ReadSavedGame;
using zentu::SavedGame;
using zentu::SavedGameKeys;
using zentu::Scramble;
using zentu::SolveEntry;
using zentu::SolveRecord;
using zentu::SolverRun;
using zentu::SolverTick;
using zentu::TopLeftPinId;
using zentu::TopRightPinId;

namespace {
constexpr int ClientSize = 3 * GridCellSize;
constexpr int SolverTimer = 1;
constexpr int SolverPeriod = 200;

// The pictures the main window loads once and shares with its controls and menus.
constexpr int SharedBitmapIds[] = {1400, 1401, 1402, 1130, 1131, 1120, 1121, 1301,
                                   1300, 1220, 1221, 1010, 1012, 1011, 1500};
}  // namespace

TPuzzleWindow::TPuzzleWindow(const QString& title, std::optional<PositionHands> start)
    : TPuzzleHost(nullptr, title), StartAt(start)
{
    setWindowIcon(LoadIcon("ICON_1"));
    SetDeliversDoubleClicks(true);  // a double click on the face is no second drag
    setAccessibleName("Puzzle");
    Frame_ = new TFrame(this, QSize(ClientSize, ClientSize));
    InstallControlsAccessibility(this);
    Frame_->setWindowIcon(LoadIcon("ICON_1"));
    BuildMenuBar(Frame_->Bar(), LoadMenuData(100));
    Frame_->move(20, 20);

    SeedRandomFromTimeOfDay();

    DialCursor_ = LoadCursor(100);
    for (int id : SharedBitmapIds) Bitmaps[id] = LoadBitmap(id);
    HofFastestMenu_ = new QMenu(Frame_);
    HofFewestMenu_ = new QMenu(Frame_);

    // Row by row, as the tab order and the stacking follow construction.
    for (int row = -1; row <= 1; ++row)
        for (int col = -1; col <= 1; ++col)
            Dials[col + 1][row + 1] =
                new TClock(this, DialId(col, row), DialOrigin(col), DialOrigin(row), IsCorner(col, row));
    PinTopLeft = new TPushrod(this, TopLeftPinId, PinOrigin(-1), PinOrigin(-1), true);
    PinTopRight = new TPushrod(this, TopRightPinId, PinOrigin(1), PinOrigin(-1), true);
    PinBottomLeft = new TPushrod(this, BottomLeftPinId, PinOrigin(-1), PinOrigin(1), true);
    PinBottomRight = new TPushrod(this, BottomRightPinId, PinOrigin(1), PinOrigin(1), true);
    Store_ = std::make_unique<DialStore>(Dials, DialStore::PinSet{PinTopLeft, PinTopRight, PinBottomLeft, PinBottomRight});
    Game_ = std::make_unique<Game>(*Store_, GetTickCount());
    // Tab stops: the four corner dials, then the four pins.
    setTabOrder(Dial(-1, -1), Dial(1, -1));
    setTabOrder(Dial(1, -1), Dial(-1, 1));
    setTabOrder(Dial(-1, 1), Dial(1, 1));
    setTabOrder(Dial(1, 1), PinTopLeft);
    setTabOrder(PinTopLeft, PinTopRight);
    setTabOrder(PinTopRight, PinBottomLeft);
    setTabOrder(PinBottomLeft, PinBottomRight);

    HelpFile_ = "ZENTU.HLP";
    CheckMenuItem(MenuBar(), CM_BOTHHANDS, true);
    UpdateRecordMenus();
    if (ReadSetting(zentu::Settings::SavedSection, zentu::Settings::PositionKey, "", 30).isEmpty()) EnableMenuItem(MenuBar(), CM_RESTORE, false);
    UpdateUndoItems();

    OnCommand(CM_NEW, [this] { CMNew(); });
    OnCommand(CM_AUTOSOLVE, [this] { CMAutoSolve(); });
    OnCommand(CM_OPTIMALSOLVE, [this] { CMOptimalSolve(); });
    OnCommand(CM_UNDO, [this] { CMUndo(); });
    OnCommand(CM_REDO, [this] { CMRedo(); });
    OnCommand(CM_RESTART, [this] { CMRestart(); });
    OnCommand(CM_SAVE, [this] { CMSave(); });
    OnCommand(CM_RESTORE, [this] { CMRestore(); });
    OnCommand(CM_PRESET, [this] { CMPreset(); });
    OnCommand(CM_NEWBYPAR, [this] { CMNewByPar(); });
    OnCommand(CM_HINT, [this] { CMHint(); });
    OnCommand(CM_EXIT, [this] { CMExit(); });
    OnCommand(CM_BOTHHANDS, [this] { CMBothHands(); });
    OnCommand(CM_UPPERHAND, [this] { CMUpperHand(); });
    OnCommand(CM_LOWERHAND, [this] { CMLowerHand(); });
    OnCommand(CM_REPLAYFEWEST, [this] { CMReplayFewest(); });
    OnCommand(CM_REPLAYFASTEST, [this] { CMReplayFastest(); });
    OnCommand(CM_CLEARFEWEST, [this] { CMClearFewest(); });
    OnCommand(CM_CLEARFASTEST, [this] { CMClearFastest(); });
    OnCommand(CM_STATISTICS, [this] { CMStatistics(); });
    OnCommand(CM_HELPCONTENTS, [this] { Help(HelpFile_, HELP_INDEX); });
    OnCommand(CM_HELPKEYBOARD, [this] { Help(HelpFile_, HELP_KEY, "keys"); });
    OnCommand(CM_HELPCOMMANDS, [this] { Help(HelpFile_, HELP_KEY, "commands"); });
    OnCommand(CM_HELPPROCEDURES, [this] { Help(HelpFile_, HELP_KEY, "procedures"); });
    OnCommand(CM_HELPUSING, [this] { Help("WINHELP.HLP", HELP_INDEX); });
    OnCommand(CM_HELPVIEW, [this] { CMHelpView(); });
    OnCommand(CM_ABOUT, [this] { CMAbout(); });
}

TPuzzleWindow::~TPuzzleWindow()
{
    delete SolverDialog_;
    delete PresetDialog_;
}

QMenuBar* TPuzzleWindow::MenuBar() const { return Frame_->Bar(); }

TPushrod* TPuzzleWindow::Pin(int id) const
{
    switch (id) {
    case TopLeftPinId: return PinTopLeft;
    case TopRightPinId: return PinTopRight;
    case BottomLeftPinId: return PinBottomLeft;
    case BottomRightPinId: return PinBottomRight;
    default: return nullptr;
    }
}

const QImage& TPuzzleWindow::SharedBitmap(int id, qreal scale) const
{
    static const QImage none;
    const auto found = Bitmaps.find(id);
    if (found == Bitmaps.end()) return none;
    if (scale == 1.0) return found->second;
    const std::pair<int, int> key{id, int(std::lround(scale * 100))};
    auto scaled = ScaledBitmaps.find(key);
    if (scaled == ScaledBitmaps.end()) scaled = ScaledBitmaps.emplace(key, LoadBitmap(id, scale)).first;
    return scaled->second;
}

void TPuzzleWindow::SetupWindow()
{
    TPuzzleHost::SetupWindow();
    // The first game starts without a question: a new scramble, or the position given.
    if (StartAt) {
        Game_->Restore(SavedGame{*StartAt, false, false, 0, 0, *StartAt}, GetTickCount());
    } else {
        Game_->Start(Scramble(RandomInt), GetTickCount());
        AnnounceNewGame();
    }
    // Its start is kept once the window is up: a wait for another copy's lock, or a warning,
    // comes with the game on screen, and the warning is the window's own.
    QTimer::singleShot(0, this, [this] { KeepStart(); });
    Dial(-1, -1)->setFocus(Qt::OtherFocusReason);
}

void TPuzzleWindow::Paint(QPainter& dc)
{
    const int L = 0, T = 0, R = ClientSize, B = ClientSize;
    const QColor white(255, 255, 255), grey(128, 128, 128);
    for (int k = 0; k < 3; ++k) {
        dc.fillRect(QRect(L, T + GridCellSize * k, R - L, 3), white);
        dc.fillRect(QRect(L + GridCellSize * k, T, 3, B - T), white);
    }
    dc.setPen(Qt::NoPen);
    dc.setBrush(grey);
    for (int k = 0; k < 2; ++k) {
        const int dx = GridCellSize * k;
        dc.drawPolygon(QPolygon({QPoint(L + dx, B), QPoint(L + dx + 3, B - 3), QPoint(L + dx + 129, B - 3),
                                 QPoint(L + dx + 129, T + 3), QPoint(L + dx + 132, T), QPoint(L + dx + 132, B)}));
        const int dy = GridCellSize * k;
        dc.drawPolygon(QPolygon({QPoint(L, T + dy + 132), QPoint(L + 3, T + dy + 129), QPoint(R - 3, T + dy + 129),
                                 QPoint(R - 3, T + dy + 3), QPoint(R, T + dy), QPoint(R, T + dy + 132)}));
    }
    dc.drawPolygon(QPolygon({QPoint(L + 264, T + 396), QPoint(L + 267, T + 393), QPoint(R - 3, T + 393),
                             QPoint(R - 3, T + 267), QPoint(R, T + 264), QPoint(R, T + 396)}));
    dc.setBrush(Qt::NoBrush);
}

void TPuzzleWindow::WMLButtonDown(QPoint, Qt::KeyboardModifiers) { StartWindowDrag(); }

void TPuzzleWindow::WMRButtonDown(QPoint point)
{
    QMenu popup(Frame_);
    AppendMenuString(&popup, CM_NEW, "New");
    AppendMenuString(&popup, CM_AUTOSOLVE, "Autosolver...");
    AppendMenuString(&popup, CM_OPTIMALSOLVE, "Optimal Solve...");
    AppendMenuString(&popup, CM_PRESET, "Preset...");
    AppendMenuString(&popup, CM_SAVE, "Save");
    if (!(GetMenuState(MenuBar(), CM_RESTORE) & MF_GRAYED)) AppendMenuString(&popup, CM_RESTORE, "Restore");
    AppendMenuString(&popup, CM_HINT, "Hint");
    AppendMenuSeparator(&popup);
    AppendMenuString(&popup, CM_EXIT, "Exit !");
    AppendMenuSeparator(&popup);
    AppendMenuString(&popup, CM_HELPCONTENTS, "Help");
    const int chosen = TApplication::Instance()->TrackPopupMenu(&popup, mapToGlobal(point), this);
    if (chosen) SendCommand(chosen);
}

void TPuzzleWindow::ShowViewMenu(QPoint clientPoint)
{
    QMenu popup(Frame_);
    AppendMenuString(&popup, CM_HELPVIEW, "Help");
    AppendMenuSeparator(&popup);
    const qreal scale = devicePixelRatioF();
    const QImage& check = SharedBitmap(1500, scale);
    const bool upper = State().ShowUpper, lower = State().ShowLower;
    AppendMenuPicture(&popup, CM_BOTHHANDS, SharedBitmap(1400, scale), check, upper && lower);
    AppendMenuPicture(&popup, CM_UPPERHAND, SharedBitmap(1401, scale), check, upper && !lower);
    AppendMenuPicture(&popup, CM_LOWERHAND, SharedBitmap(1402, scale), check, lower && !upper);
    AnnounceViewMenu();
    const int chosen = TApplication::Instance()->TrackPopupMenu(&popup, mapToGlobal(clientPoint), this);
    if (chosen) SendCommand(chosen);
}

void TPuzzleWindow::DefCommandProc(int command)
{
    if (const std::optional<KeypadCommand> keypad = FindKeypadCommand(command)) {
        if (keypad->action == KeypadAction::FlipPin) {
            FlipPin(keypad->col, keypad->row);
            AnnouncePin(keypad->col, keypad->row, PinUp(Game_->Pins(), keypad->col, keypad->row));
        } else
            Play(keypad->col, keypad->row, KeypadDelta(keypad->action));
    }
    TPuzzleHost::DefCommandProc(command);
}

// --- Moves -------------------------------------------------------------------------------

void TPuzzleWindow::TurnWheel(int16_t x, int16_t y, int16_t delta)
{
    int i = 0, j = 0;
    if (CornerFromPosition(x, y, i, j)) Play(i, j, delta);  // only the corners have wheels
}

void TPuzzleWindow::Play(int i, int j, int delta) { ShowPlayed(Game_->Play(i, j, delta), i, j); }

void TPuzzleWindow::FlipPin(int col, int row) { Game_->TogglePin(col, row); }

void TPuzzleWindow::PresetHands(int col, int row, DialHands hands)
{
    if (State().PresetMode) Game_->SetHands(col, row, hands);
}

void TPuzzleWindow::AcceptPreset(bool solvedPosition)
{
    Game_->AcceptPreset(solvedPosition, GetTickCount());
    KeepStart();
    UpdateUndoItems();
}

void TPuzzleWindow::AbortPreset()
{
    Game_->AbortPreset();
    UpdateUndoItems();
}

void TPuzzleWindow::CMUndo()
{
    if (!Game_->CanUndo()) return;
    ShowHint(std::nullopt);
    const PlayedMove move = Game_->UndoMove();
    const PlayResult result = Game_->Undo();
    AnnounceToReaders("undone: " + MoveText(State().MoveCount, move.col, move.row, result.dialsTurned));
    ShowPlayed({false, 0, result.solved}, move.col, move.row);
}

void TPuzzleWindow::CMRedo()
{
    if (!Game_->CanRedo()) return;
    ShowHint(std::nullopt);
    const PlayedMove move = Game_->RedoMove();
    const PlayResult result = Game_->Redo();
    AnnounceToReaders("redone: " + MoveText(State().MoveCount, move.col, move.row, result.dialsTurned));
    ShowPlayed({false, 0, result.solved}, move.col, move.row);
}

void TPuzzleWindow::UpdateUndoItems()
{
    const std::pair<bool, bool> shown{Game_->CanUndo(), Game_->CanRedo()};
    if (shown == UndoItemsShown) return;  // most moves change neither: the menu stays untouched
    UndoItemsShown = shown;
    EnableMenuItem(MenuBar(), CM_UNDO, shown.first);
    EnableMenuItem(MenuBar(), CM_REDO, shown.second);
    DrawMenuBar(MenuBar());
}

void TPuzzleWindow::ShowPlayed(const PlayResult& result, int col, int row)
{
    // The dials repaint themselves with their new hours; readers hear the move in short; a
    // solve is the window's to report.
    if (result.moved) {
        ShowHint(std::nullopt);
        AnnounceMove(State().MoveCount, col, row, result.dialsTurned);
    }
    if (result.solved) {
        SetReaderQuiet(false);
        CheckSolved();
    }
    UpdateUndoItems();
}

void TPuzzleWindow::CheckSolved()
{
    const GameState& state = State();
    // The dialog keeps the solve, with any record it beats, before it shows; the entry and the
    // records' date come from one reading of the clock.
    const QDateTime solvedAt = LocalNow();
    const SolveEntry record = SolveRecord(*Game_, GetTickCount(), SolveTimeText(solvedAt));
    CMBothHands();
    TSolvedDialog dialog(Frame_, this, state.MoveCount, record.elapsed, state.SolverUsed, record, solvedAt.date());
    TApplication::Instance()->ExecDialog(&dialog);
    if (state.SolverUsed) {
        Solver_.EndOfSolvedGame();
        if (SolverDialog_) SolverDialog_->HideSolver();
    }
    Game_->EndSolvedReport();
}

void TPuzzleWindow::StartSolverTimer() { SetTimer(SolverTimer, SolverPeriod); }

void TPuzzleWindow::RepaintDials()
{
    for (const auto& column : Dials)
        for (TClock* dial : column) dial->Invalidate();
}

void TPuzzleWindow::CMStatistics()
{
    TStatisticsDialog dialog(Frame_, HelpFile_);
    TApplication::Instance()->ExecDialog(&dialog);
}

// --- Positions ---------------------------------------------------------------------------

namespace {
// The position of a text; a text that is no position gives `current`.
PositionHands PositionOrCurrent(const QString& text, PositionHands current)
{
    ParsePosition(text.toStdString(), current);
    return current;
}
}  // namespace

void TPuzzleWindow::KeepStart(const QString& start)
{
    QString why;
    if (!WriteSetting(zentu::Settings::TempSection, zentu::Settings::TempKey, start, &why)) TellSettingsFailure("The start of this game could not be kept in", why);
}

void TPuzzleWindow::KeepStart() { KeepStart(QString::fromStdString(PositionString(Game_->StartPosition()))); }

void TPuzzleWindow::TellSettingsFailure(const QString& failed, const QString& why)
{
    TApplication::Instance()->MessageBox(Frame_, failed + " " + TProfileStore::DefaultPath() + ":\r" + why + ".", "Zentu",
                                         MessageStyle::OkWarning);
}

void TPuzzleWindow::LeavePresetMode()
{
    if (State().PresetMode && PresetDialog_) PresetDialog_->Command(IDABORT);
}

void TPuzzleWindow::CMNew()
{
    const QString text = LoadString(16, 62), caption = LoadString(17, 62);
    if (!State().Solved && TApplication::Instance()->MessageBox(Frame_, text, caption, MessageStyle::YesNoQuestion) != IDYES)
        return;
    NewGame();
}

void TPuzzleWindow::NewGame()
{
    LeavePresetMode();
    ShowHint(std::nullopt);
    Game_->Start(Scramble(RandomInt), GetTickCount());
    AnnounceNewGame();
    KeepStart();
    UpdateUndoItems();
}

void TPuzzleWindow::CMNewByPar()
{
    const QString title = "New by Par";
    QString chosen = ReadSetting(zentu::Settings::ParSection, zentu::Settings::ParKey, "5", 3);
    std::optional<int> par;
    while (!par) {
        TInputDialog question(Frame_, title, "&Par of the new game, 1 to 11:", chosen, 3);
        if (TApplication::Instance()->ExecDialog(&question) != IDOK) return;
        par = ParFromText(chosen.trimmed().toStdString());
        if (!par) TApplication::Instance()->MessageBox(Frame_, "A par is a number from 1 to 11.", title, MessageStyle::OkWarning);
    }
    if (!State().Solved && TApplication::Instance()->MessageBox(Frame_, LoadString(16, 62), LoadString(17, 62),
                                                                MessageStyle::YesNoQuestion) != IDYES)
        return;
    QString why;
    if (!WriteSetting(zentu::Settings::ParSection, zentu::Settings::ParKey, QString::number(*par), &why))
        TellSettingsFailure("The par could not be kept in", why);
    LeavePresetMode();
    Game_->Start(*RandomPositionOfPar(*par, RandomGenerator()), GetTickCount());
    AnnounceToReaders(QString("new game of par %1").arg(*par));
    KeepStart();
    UpdateUndoItems();
}

void TPuzzleWindow::CMRestart()
{
    if (State().MoveCount > 0 &&
        TApplication::Instance()->MessageBox(Frame_, "Do you want to start this puzzle again from the beginning?", "Restart",
                                             MessageStyle::YesNoQuestion) != IDYES)
        return;
    LeavePresetMode();
    ShowHint(std::nullopt);
    Game_->Start(Game_->StartPosition(), GetTickCount());
    AnnounceToReaders("game restarted");
    KeepStart();
    UpdateUndoItems();
}

void TPuzzleWindow::CMHint()
{
    if (ShownHint_) {
        ShowHint(std::nullopt);
        AnnounceToReaders("hint hidden");
        return;
    }
    const std::optional<Hint> hint = ChooseHint(Game_->Position(), Game_->Pins());
    // A hint helps only where there is something left to do.
    if (hint) Game_->NoteHint();
    ShowHint(hint);
    AnnounceToReaders(QString::fromStdString(HintText(hint, Game_->Pins())));
}

void TPuzzleWindow::ShowHint(const std::optional<Hint>& hint)
{
    ShownHint_ = hint;
    for (int col : {-1, 1})
        for (int row : {-1, 1}) Dial(col, row)->SetHintHour(hint && hint->col == col && hint->row == row ? int16_t(hint->reach) : -1);
    const std::array<std::pair<TPushrod*, bool PinStates::*>, 4> pins{{{PinTopLeft, &PinStates::topLeft},
                                                                      {PinTopRight, &PinStates::topRight},
                                                                      {PinBottomLeft, &PinStates::bottomLeft},
                                                                      {PinBottomRight, &PinStates::bottomRight}}};
    for (const auto& [pin, state] : pins) pin->SetHintState(hint ? std::optional<bool>(hint->pins.*state) : std::nullopt);
}

void TPuzzleWindow::CMSave()
{
    if (!ReadSetting(zentu::Settings::SavedSection, zentu::Settings::PositionKey, "", 30).isEmpty() &&
        TApplication::Instance()->MessageBox(Frame_, LoadString(34, 78), LoadString(35, 78),
                                             MessageStyle::YesNoQuestion) != IDYES)
        return;
    // One change of the section: a saved game is all of its keys or none of them. Its start is
    // the one this game was played from, whatever another copy left in the file since.
    QList<ProfileEntry> keys;
    for (const auto& [key, value] : SavedGameKeys(Game_->Saved(GetTickCount())))
        keys.append({QString::fromStdString(key), QString::fromStdString(value)});
    TProfileStore store(TProfileStore::DefaultPath());
    const bool saved = store.WriteStrings(zentu::Settings::SavedSection, keys);
    if (!saved) {
        TApplication::Instance()->MessageBox(Frame_, "The position could not be saved in " + store.FilePath() + ":\r" +
                                                         store.ErrorString() + ".",
                                             LoadString(35, 78), MessageStyle::OkWarning);
        return;
    }
    if (GetMenuState(MenuBar(), CM_RESTORE) & MF_GRAYED) {
        EnableMenuItem(MenuBar(), CM_RESTORE, true);
        DrawMenuBar(MenuBar());
    }
    AnnounceSaved();
}

void TPuzzleWindow::CMRestore()
{
    if (TApplication::Instance()->MessageBox(Frame_, LoadString(32, 78), LoadString(33, 78),
                                             MessageStyle::YesNoQuestion) != IDYES)
        return;
    // The saved game's keys from one read of the file, so that they are all of one Save even
    // while another copy saves.
    QString why;
    const std::optional<TProfileView> file = SettingsSnapshot(&why);
    if (!file) {
        TApplication::Instance()->MessageBox(Frame_, "The saved game could not be read from " + TProfileStore::DefaultPath() +
                                                         ":\r" + why + ".",
                                             LoadString(33, 78), MessageStyle::OkWarning);
        return;
    }
    // A saved entry that is no position restores nothing at all: the game in progress goes on.
    const auto key = [&file](const char* name) {
        return file->ReadString(zentu::Settings::SavedSection, name, "", 30).toStdString();
    };
    const std::optional<SavedGame> game = ReadSavedGame(key);
    if (!game) return;
    LeavePresetMode();
    ShowHint(std::nullopt);
    Game_->Restore(*game, GetTickCount());
    KeepStart(QString::fromStdString(key(zentu::Settings::StartKey)));
    UpdateUndoItems();
}

// --- Records -----------------------------------------------------------------------------

void TPuzzleWindow::UpdateRecordMenus() { ::UpdateRecordMenus(MenuBar(), HofFastestMenu_, HofFewestMenu_); }

void TPuzzleWindow::ReplayRecord(const QString& section, const QString& title)
{
    if (TApplication::Instance()->MessageBox(Frame_, "Do you want to try to beat this score?", title,
                                             MessageStyle::YesNoQuestion) != IDYES)
        return;
    LeavePresetMode();
    const QString start = ReadSetting(section, zentu::Settings::StateKey, "", 30);
    ShowHint(std::nullopt);
    Game_->Start(PositionOrCurrent(start, Game_->Position()), GetTickCount());
    KeepStart();
    UpdateUndoItems();
}

void TPuzzleWindow::CMReplayFastest() { ReplayRecord(zentu::Settings::FastestSection, "Fastest Time"); }

void TPuzzleWindow::CMReplayFewest() { ReplayRecord(zentu::Settings::FewestSection, "Fewest Moves"); }

void TPuzzleWindow::ClearRecord(QMenu* recordMenu, const QString& section, const QString& title)
{
    QString why;
    if (!ClearRecordMenu(MenuBar(), recordMenu, section, title, &why)) TellSettingsFailure("The record could not be cleared from", why);
}

void TPuzzleWindow::CMClearFastest() { ClearRecord(HofFastestMenu_, zentu::Settings::FastestSection, LoadString(74, 62)); }

void TPuzzleWindow::CMClearFewest() { ClearRecord(HofFewestMenu_, zentu::Settings::FewestSection, LoadString(75, 62)); }

// --- Views, help, tools ------------------------------------------------------------------

void TPuzzleWindow::SetViewMode(int command, bool upper, bool lower)
{
    if (GetMenuState(MenuBar(), command) & MF_CHECKED) return;
    Game_->SetView(upper, lower);
    for (int c : {CM_BOTHHANDS, CM_UPPERHAND, CM_LOWERHAND}) CheckMenuItem(MenuBar(), c, c == command);
    RepaintDials();
    AnnounceViewMode(upper, lower);
}

void TPuzzleWindow::CMBothHands() { SetViewMode(CM_BOTHHANDS, true, true); }
void TPuzzleWindow::CMUpperHand() { SetViewMode(CM_UPPERHAND, true, false); }
void TPuzzleWindow::CMLowerHand() { SetViewMode(CM_LOWERHAND, false, true); }
void TPuzzleWindow::CMHelpView() { Help(HelpFile_, HELP_KEY, "view"); }

void TPuzzleWindow::Help(const QString& file, unsigned command, const QString& keyword)
{
    WinHelp(this, file, command, keyword);
}

void TPuzzleWindow::CMExit() { Frame_->close(); }

void TPuzzleWindow::CMAbout()
{
    TAboutDialog dialog(Frame_, "About");
    TApplication::Instance()->ExecDialog(&dialog);
}

void TPuzzleWindow::CMAutoSolve() { StartSolver(SolverRun::Plan::Stages); }

void TPuzzleWindow::CMOptimalSolve() { StartSolver(SolverRun::Plan::Optimal); }

void TPuzzleWindow::StartSolver(SolverRun::Plan plan)
{
    // A solver plays the game itself, not a position being preset.
    LeavePresetMode();
    Solver_.Start(plan);
    if (!SolverDialog_) {
        auto* dialog = new TSolverDialog(Frame_, this);
        if (dialog->MakeWindow())
            SolverDialog_ = dialog;
        else {
            delete dialog;
            TApplication::Instance()->Error(-2);
        }
    } else {
        SolverDialog_->ShowSolver();
    }
    if (!SolverDialog_) return;
    SolverDialog_->ShowPlan(plan == SolverRun::Plan::Optimal);
    ShowPar();
    StartSolverTimer();
}

void TPuzzleWindow::ShowPar()
{
    if (const SolverTick tick = Solver_.Tick(*Game_, false); tick.par) SolverDialog_->ShowPar(tick.par->played, tick.par->par);
}

void TPuzzleWindow::FocusSolverDial(int col, int row)
{
    TClock* working = Dial(col, row);
    working->setFocus(Qt::OtherFocusReason);
    // While the player works in a tool window the game's window stays inactive, so that every
    // press on Stop, Cancel, Step or Help counts; the working dial shows its focus all the same.
    if (!window()->isActiveWindow())
        for (int c : {-1, 1})
            for (int r : {-1, 1}) Dial(c, r)->SetFocusShown(Dial(c, r) == working);
}

void TPuzzleWindow::WMTimer(int)
{
    KillTimer(SolverTimer);
    if (!SolverDialog_) return;
    if (SolverDialog_->IsCloseRequested()) {
        SetReaderQuiet(false);
        SolverDialog_->HideSolver();
        return;
    }
    const bool step = SolverDialog_->TakeStep();
    SetReaderQuiet(step);  // readers hear each move of the run as one note, and the focus at its end
    SolverTick tick;
    if (step || SolverDialog_->isVisible()) tick = Solver_.Tick(*Game_, step);
    if (tick.focus) FocusSolverDial(tick.focus->col, tick.focus->row);
    // The bar shows the move's progress before the move, which may open the solved dialog.
    if (tick.par) SolverDialog_->ShowPar(tick.par->played, tick.par->par);
    if (tick.progress) SolverDialog_->DrawProgress(int16_t(*tick.progress));
    if (tick.turn)
        ShowPlayed(Game_->PlaySolverTurn(tick.move, Solver_.Solver()), tick.move ? tick.move->col : 0,
                   tick.move ? tick.move->row : 0);
    // A move that solved the puzzle hid the Autosolver and ends its run: the next game starts
    // with the Autosolver stopped.
    if (!tick.over && SolverDialog_->isVisible())
        StartSolverTimer();
    else {
        SetReaderQuiet(false);
        SolverDialog_->HideSolver();
    }
}

void TPuzzleWindow::CMPreset()
{
    if (State().PresetMode) return;
    ShowHint(std::nullopt);  // the hands may be set at will: no move is left to hint at
    Game_->BeginPreset();
    UpdateUndoItems();
    if (!PresetDialog_) {
        auto* dialog = new TPresetDialog(Frame_, this);
        if (dialog->MakeWindow())
            PresetDialog_ = dialog;
        else
            delete dialog;
    }
    if (!PresetDialog_) {
        // Without its dialog there is no way out of preset mode: stay out of it.
        Game_->AbortPreset();
        TApplication::Instance()->Error(-2);
        return;
    }
    PresetDialog_->ShowPreset();
}

void TPuzzleWindow::WMDestroy()
{
    WinHelp(this, HelpFile_, HELP_QUIT);
    KillTimer(SolverTimer);
    // The tool windows go with the main window, whatever they were doing.
    if (SolverDialog_) SolverDialog_->hide();
    if (PresetDialog_) PresetDialog_->hide();
}
