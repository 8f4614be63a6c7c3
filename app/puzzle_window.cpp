#include "app/puzzle_window.h"

#include "controls/accessibility.h"
#include "controls/clock.h"
#include "controls/pushrod.h"
#include "dialogs/about_dialog.h"
#include "dialogs/preset_dialog.h"
#include "dialogs/record_menus.h"
#include "dialogs/solved_dialog.h"
#include "platform/application.h"
#include "platform/frame.h"
#include "platform/help_engine.h"
#include "platform/menu.h"
#include "platform/profile_store.h"
#include "platform/resources.h"
#include "platform/system_clock.h"
#include "puzzle/commands.h"
#include "puzzle/position.h"
#include "puzzle/program_state.h"
#include "puzzle/wheel_rule.h"
#include "solver/solve_plan.h"
#include "solver/solver_dialog.h"

#include <QMenu>
#include <QMenuBar>
#include <cmath>

namespace {
constexpr int ClientSize = 396;
constexpr int CellSize = 132;
constexpr int SolverTimer = 1;
constexpr int SolverPeriod = 200;

// The pictures the main window loads once and shares with its controls and menus.
constexpr int SharedBitmapIds[] = {1400, 1401, 1402, 1130, 1131, 1120, 1121, 1301,
                                   1300, 1220, 1221, 1010, 1012, 1011, 1500};

using Hands = std::array<std::array<int16_t, 2>, 9>;

// The solving procedure's view of the window. The Autosolver's flags are the window's own:
// they are handed in before every move and taken back after it, since a move that solves
// the puzzle clears them inside CheckSolved.
class WindowSolverBoard : public SolverBoard {
public:
    WindowSolverBoard(TPuzzleWindow& window, SolverState& state) : window_(window), state_(state) {}
    int16_t GetHand(int col, int row, int which) const override
    {
        return window_.Dial(col, row)->GetHand(int16_t(which));
    }
    void SetPins(bool tl, bool tr, bool bl, bool br) override { window_.SetPins(tl, tr, bl, br); }
    void TurnWheel(int x, int y, int delta) override
    {
        PutState();
        window_.TurnWheel(int16_t(x), int16_t(y), int16_t(delta));
        TakeState();
    }
    void FocusDial(int col, int row) override { window_.Dial(col, row)->setFocus(Qt::OtherFocusReason); }

    void TakeState()
    {
        state_.lowerPhase = window_.LowerPhase;
        state_.solverUsed = window_.SolverUsed;
        state_.progress = SolverProgress;
    }
    void PutState()
    {
        window_.LowerPhase = state_.lowerPhase;
        window_.SolverUsed = state_.solverUsed;
        SolverProgress = state_.progress;
    }

private:
    TPuzzleWindow& window_;
    SolverState& state_;
};
}  // namespace

TPuzzleWindow::TPuzzleWindow(const QString& title) : TPuzzleHost(nullptr, title)
{
    setWindowIcon(LoadIcon("ICON_1"));
    InstallControlsAccessibility();
    SetDeliversDoubleClicks(true);  // a double click on the face is no second drag
    setAccessibleName("Puzzle");
    frame_ = new TFrame(this, QSize(ClientSize, ClientSize));
    frame_->setWindowIcon(LoadIcon("ICON_1"));
    BuildMenuBar(frame_->Bar(), LoadMenuData(100));
    frame_->move(20, 20);

    SeedRandomFromTimeOfDay();
    MoveCount = 0;
    ShowUpper = ShowLower = true;
    LowerPhase = SolverUsed = Solved = false;
    PresetMode = false;
    StartTime = GetTickCount();

    DialCursor_ = LoadCursor(100);
    for (int id : SharedBitmapIds) bitmaps_[id] = LoadBitmap(id);
    HofFastestMenu_ = new QMenu(frame_);
    HofFewestMenu_ = new QMenu(frame_);

    // Row by row, as the tab order and the stacking follow construction.
    for (int row = -1; row <= 1; ++row) {
        for (int col = -1; col <= 1; ++col) {
            const bool corner = col != 0 && row != 0;
            Dials[col + 1][row + 1] =
                new TClock(this, DialId(col, row), 148 + CellSize * col, 148 + CellSize * row, corner);
        }
    }
    PinTopLeft = new TPushrod(this, TopLeftPinId, 116, 116, true);
    PinTopRight = new TPushrod(this, TopRightPinId, 248, 116, true);
    PinBottomLeft = new TPushrod(this, BottomLeftPinId, 116, 248, true);
    PinBottomRight = new TPushrod(this, BottomRightPinId, 248, 248, true);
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
    if (ReadSetting("Saved", "position", "", 30).isEmpty()) EnableMenuItem(MenuBar(), CM_RESTORE, false);

    OnCommand(CM_NEW, [this] { CMNew(); });
    OnCommand(CM_AUTOSOLVE, [this] { CMAutoSolve(); });
    OnCommand(CM_SAVE, [this] { CMSave(); });
    OnCommand(CM_RESTORE, [this] { CMRestore(); });
    OnCommand(CM_PRESET, [this] { CMPreset(); });
    OnCommand(CM_EXIT, [this] { CMExit(); });
    OnCommand(CM_BOTHHANDS, [this] { CMBothHands(); });
    OnCommand(CM_UPPERHAND, [this] { CMUpperHand(); });
    OnCommand(CM_LOWERHAND, [this] { CMLowerHand(); });
    OnCommand(CM_REPLAYFEWEST, [this] { CMReplayFewest(); });
    OnCommand(CM_REPLAYFASTEST, [this] { CMReplayFastest(); });
    OnCommand(CM_CLEARFEWEST, [this] { CMClearFewest(); });
    OnCommand(CM_CLEARFASTEST, [this] { CMClearFastest(); });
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

QMenuBar* TPuzzleWindow::MenuBar() const { return frame_->Bar(); }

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
    const auto found = bitmaps_.find(id);
    if (found == bitmaps_.end()) return none;
    if (scale == 1.0) return found->second;
    const std::pair<int, int> key{id, int(std::lround(scale * 100))};
    auto scaled = scaledBitmaps_.find(key);
    if (scaled == scaledBitmaps_.end()) scaled = scaledBitmaps_.emplace(key, LoadBitmap(id, scale)).first;
    return scaled->second;
}

void TPuzzleWindow::SetupWindow()
{
    TPuzzleHost::SetupWindow();
    Solved = true;
    SendCommand(CM_NEW);
    Dial(-1, -1)->setFocus(Qt::OtherFocusReason);
}

void TPuzzleWindow::Paint(QPainter& dc)
{
    const int L = 0, T = 0, R = ClientSize, B = ClientSize;
    const QColor white(255, 255, 255), grey(128, 128, 128);
    for (int k = 0; k < 3; ++k) {
        dc.fillRect(QRect(L, T + CellSize * k, R - L, 3), white);
        dc.fillRect(QRect(L + CellSize * k, T, 3, B - T), white);
    }
    dc.setPen(Qt::NoPen);
    dc.setBrush(grey);
    for (int k = 0; k < 2; ++k) {
        const int dx = CellSize * k;
        dc.drawPolygon(QPolygon({QPoint(L + dx, B), QPoint(L + dx + 3, B - 3), QPoint(L + dx + 129, B - 3),
                                 QPoint(L + dx + 129, T + 3), QPoint(L + dx + 132, T), QPoint(L + dx + 132, B)}));
        const int dy = CellSize * k;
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
    QMenu popup(frame_);
    AppendMenuString(&popup, CM_NEW, "New");
    AppendMenuString(&popup, CM_AUTOSOLVE, "Autosolver...");
    AppendMenuString(&popup, CM_PRESET, "Preset...");
    AppendMenuString(&popup, CM_SAVE, "Save");
    if (!(GetMenuState(MenuBar(), CM_RESTORE) & MF_GRAYED)) AppendMenuString(&popup, CM_RESTORE, "Restore");
    AppendMenuSeparator(&popup);
    AppendMenuString(&popup, CM_EXIT, "Exit !");
    AppendMenuSeparator(&popup);
    AppendMenuString(&popup, CM_HELPCONTENTS, "Help");
    const int chosen = TApplication::Instance()->TrackPopupMenu(&popup, mapToGlobal(point), this);
    if (chosen) SendCommand(chosen);
}

void TPuzzleWindow::ShowViewMenu(QPoint clientPoint)
{
    QMenu popup(frame_);
    AppendMenuString(&popup, CM_HELPVIEW, "Help");
    AppendMenuSeparator(&popup);
    const qreal scale = devicePixelRatioF();
    const QImage& check = SharedBitmap(1500, scale);
    AppendMenuPicture(&popup, CM_BOTHHANDS, SharedBitmap(1400, scale), check, ShowUpper && ShowLower);
    AppendMenuPicture(&popup, CM_UPPERHAND, SharedBitmap(1401, scale), check, ShowUpper && !ShowLower);
    AppendMenuPicture(&popup, CM_LOWERHAND, SharedBitmap(1402, scale), check, ShowLower && !ShowUpper);
    const int chosen = TApplication::Instance()->TrackPopupMenu(&popup, mapToGlobal(clientPoint), this);
    if (chosen) SendCommand(chosen);
}

void TPuzzleWindow::DefCommandProc(int command)
{
    switch (command) {
    case 301: PinBottomLeft->Toggle(); break;
    case 303: PinBottomRight->Toggle(); break;
    case 307: PinTopLeft->Toggle(); break;
    case 309: PinTopRight->Toggle(); break;
    case 311: TurnWheel(16, 280, 1); break;
    case 313: TurnWheel(280, 280, 1); break;
    case 317: TurnWheel(16, 16, 1); break;
    case 319: TurnWheel(280, 16, 1); break;
    case 321: TurnWheel(16, 280, 11); break;
    case 323: TurnWheel(280, 280, 11); break;
    case 327: TurnWheel(16, 16, 11); break;
    case 329: TurnWheel(280, 16, 11); break;
    default: break;
    }
    TPuzzleHost::DefCommandProc(command);
}

// --- Moves -------------------------------------------------------------------------------

void TPuzzleWindow::TurnWheel(int16_t x, int16_t y, int16_t delta)
{
    int i = 0, j = 0;
    if (!CornerFromPosition(x, y, i, j)) return;  // only the corners have wheels
    MoveCount = NextMoveCount(MoveCount);
    const PinStates pins{PinTopLeft->IsUp(), PinTopRight->IsUp(), PinBottomLeft->IsUp(), PinBottomRight->IsUp()};
    for (const Rotation& r : WheelTurnRotations(i, j, pins))
        RotateHand(int16_t(r.col), int16_t(r.row), int16_t(r.face), delta);
    CheckSolved();
}

void TPuzzleWindow::RotateHand(int16_t column, int16_t row, int16_t face, int16_t delta)
{
    TClock* dial = Dial(column, row);
    const DialHands turned =
        RotatedHands(dial->IsCorner(), {dial->GetHand(1), dial->GetHand(2)}, Face(face), delta);
    dial->SetHands(turned.upper, turned.lower);
}

void TPuzzleWindow::SetPins(bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
{
    PinTopLeft->SetUp(topLeft);
    PinTopRight->SetUp(topRight);
    PinBottomLeft->SetUp(bottomLeft);
    PinBottomRight->SetUp(bottomRight);
}

void TPuzzleWindow::CheckSolved()
{
    int sum = 0;
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) sum += Dial(col, row)->GetHand(1) + Dial(col, row)->GetHand(2);
    if (sum != 0 || Solved) return;
    Solved = true;
    const int32_t elapsed = int32_t(GetTickCount() - StartTime);
    CMBothHands();
    TSolvedDialog dialog(frame_, this, MoveCount, elapsed, SolverUsed);
    TApplication::Instance()->ExecDialog(&dialog);
    if (SolverUsed) {
        LowerPhase = false;
        if (SolverDialog_) SolverDialog_->HideSolver();
    }
    MoveCount = 0;
}

void TPuzzleWindow::StartSolverTimer() { SetTimer(SolverTimer, SolverPeriod); }

void TPuzzleWindow::RepaintDials()
{
    for (const auto& column : Dials)
        for (TClock* dial : column) dial->Invalidate();
}

// --- Positions ---------------------------------------------------------------------------

namespace {
Hands HandsOf(const TPuzzleWindow& window)
{
    Hands hands{};
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) {
            const TClock* dial = window.Dial(col, row);
            hands[(col + 1) * 3 + (row + 1)] = {dial->GetHand(1), dial->GetHand(2)};
        }
    return hands;
}

void SetHandsOf(TPuzzleWindow& window, const Hands& hands)
{
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) {
            const auto& h = hands[(col + 1) * 3 + (row + 1)];
            window.Dial(col, row)->SetHands(h[0], h[1]);
        }
}

// Sets the dials from a position text; a text that is no position leaves them as they are.
void SetDialsFromText(TPuzzleWindow& window, const QString& text)
{
    Hands hands = HandsOf(window);
    if (ParsePosition(text.toStdString(), hands)) SetHandsOf(window, hands);
}
}  // namespace

void TPuzzleWindow::WritePosition(const QString& section, const QString& key)
{
    WriteSetting(section, key, QString::fromStdString(PositionString(HandsOf(*this))));
}

void TPuzzleWindow::ReadPosition(const QString& section, const QString& key)
{
    SetDialsFromText(*this, ReadSetting(section, key, "", 30));
}

void TPuzzleWindow::CMNew()
{
    const QString text = LoadString(16, 62), caption = LoadString(17, 62);
    if (!Solved && TApplication::Instance()->MessageBox(frame_, text, caption, MessageStyle::YesNoQuestion) != IDYES)
        return;
    SolverUsed = false;
    Solved = false;
    MoveCount = 0;
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) {
            const int16_t upper = int16_t(RandomInt(11));
            const int16_t lower = int16_t(RandomInt(11));
            Dial(col, row)->SetHands(upper, lower);
        }
    WritePosition("temp", "temp");
    StartTime = GetTickCount();
}

void TPuzzleWindow::CMSave()
{
    const QString section = LoadString(36, 78), positionKey = LoadString(37, 78), timeKey = LoadString(38, 78),
                  movesKey = LoadString(39, 78);
    if (!ReadSetting(section, positionKey, "", 30).isEmpty() &&
        TApplication::Instance()->MessageBox(frame_, LoadString(34, 78), LoadString(35, 78),
                                             MessageStyle::YesNoQuestion) != IDYES)
        return;
    const int32_t elapsed = int32_t(GetTickCount() - StartTime);
    const std::string position = PositionString(HandsOf(*this)) + StatusDigit(SolverUsed, Solved);
    WriteSetting(section, positionKey, QString::fromStdString(position));
    WriteSetting(section, timeKey, QString::number(elapsed));
    WriteSetting(section, movesKey, QString::number(MoveCount));
    WriteSetting(section, "start", ReadSetting("temp", "temp", "", 30));
    if (GetMenuState(MenuBar(), CM_RESTORE) & MF_GRAYED) {
        EnableMenuItem(MenuBar(), CM_RESTORE, true);
        DrawMenuBar(MenuBar());
    }
}

void TPuzzleWindow::CMRestore()
{
    const QString section = LoadString(36, 78), positionKey = LoadString(37, 78), timeKey = LoadString(38, 78),
                  movesKey = LoadString(39, 78);
    if (TApplication::Instance()->MessageBox(frame_, LoadString(32, 78), LoadString(33, 78),
                                             MessageStyle::YesNoQuestion) != IDYES)
        return;
    const QString saved = ReadSetting(section, positionKey, "", 30);
    SetDialsFromText(*this, saved);
    ApplyStatusDigit(saved.toStdString(), SolverUsed, Solved);
    StartTime = GetTickCount() - uint32_t(TextToInt(ReadSetting(section, timeKey, "", 30).toStdString()));
    MoveCount = int16_t(TextToInt(ReadSetting(section, movesKey, "", 30).toStdString()));
    WriteSetting("temp", "temp", ReadSetting(section, "start", "", 30));
}

// --- Records -----------------------------------------------------------------------------

void TPuzzleWindow::UpdateRecordMenus() { ::UpdateRecordMenus(MenuBar(), HofFastestMenu_, HofFewestMenu_); }

void TPuzzleWindow::ReplayRecord(const QString& section, const QString& title)
{
    if (TApplication::Instance()->MessageBox(frame_, "Do you want to try to beat this score?", title,
                                             MessageStyle::YesNoQuestion) != IDYES)
        return;
    SolverUsed = Solved = false;
    MoveCount = 0;
    StartTime = GetTickCount();
    ReadPosition(section, "state");
    WritePosition("temp", "temp");
}

void TPuzzleWindow::CMReplayFastest() { ReplayRecord("Fastest", "Fastest Time"); }

void TPuzzleWindow::CMReplayFewest() { ReplayRecord("Fewest", "Fewest Moves"); }

void TPuzzleWindow::CMClearFastest() { ClearRecordMenu(MenuBar(), HofFastestMenu_, LoadString(66, 62), LoadString(74, 62)); }

void TPuzzleWindow::CMClearFewest() { ClearRecordMenu(MenuBar(), HofFewestMenu_, LoadString(67, 62), LoadString(75, 62)); }

// --- Views, help, tools ------------------------------------------------------------------

void TPuzzleWindow::SetViewMode(int command, bool upper, bool lower)
{
    if (GetMenuState(MenuBar(), command) & MF_CHECKED) return;
    ShowUpper = upper;
    ShowLower = lower;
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

void TPuzzleWindow::CMExit() { frame_->close(); }

void TPuzzleWindow::CMAbout()
{
    TAboutDialog dialog(frame_, "About");
    TApplication::Instance()->ExecDialog(&dialog);
}

void TPuzzleWindow::CMAutoSolve()
{
    SolverProgress = 0;
    LowerPhase = false;
    if (!SolverDialog_) {
        auto* dialog = new TSolverDialog(frame_, this);
        if (dialog->MakeWindow())
            SolverDialog_ = dialog;
        else {
            delete dialog;
            TApplication::Instance()->Error(-2);
        }
    } else {
        SolverDialog_->ShowSolver();
    }
    if (SolverDialog_) StartSolverTimer();
}

void TPuzzleWindow::WMTimer(int)
{
    bool finished = false;
    KillTimer(SolverTimer);
    if (!SolverDialog_) return;
    if (SolverDialog_->IsCloseRequested()) {
        SolverDialog_->HideSolver();
        return;
    }
    if (SolverDialog_->TakeStep()) {
        SolverState state;
        WindowSolverBoard board(*this, state);
        board.TakeState();
        SolverStep(board, state, finished);
        board.PutState();
        SolverDialog_->DrawProgress(int16_t(std::lround(SolverProgress)));
    }
    if (!finished)
        StartSolverTimer();
    else
        SolverDialog_->HideSolver();
}

void TPuzzleWindow::CMPreset()
{
    if (PresetMode) return;
    PresetMode = true;
    if (!PresetDialog_) {
        auto* dialog = new TPresetDialog(frame_, this);
        if (dialog->MakeWindow())
            PresetDialog_ = dialog;
        else
            delete dialog;
    }
    if (!PresetDialog_) {
        // Without its dialog there is no way out of preset mode: stay out of it.
        PresetMode = false;
        TApplication::Instance()->Error(-2);
        return;
    }
    PresetDialog_->ShowPreset();
}

void TPuzzleWindow::WMDestroy()
{
    WinHelp(this, HelpFile_, HELP_QUIT);
    KillTimer(SolverTimer);
}
