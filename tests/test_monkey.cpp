// A monkey at the keyboard and mouse: seeded storms of random real input events on the whole
// game (dials, pins, the main window, menu commands, both tool windows and their buttons,
// solver ticks), with every modal question answered at random. After every event the puzzle and
// the settings file must still be sound: every hour 0..11, each corner's hands in agreement, the
// move count falling only where a game starts again, a record written at the start still
// there, the saved positions still positions, and no window left in a state it cannot leave.
//
// ZENTU_MONKEY_SEED runs that one seed (ZENTU_MONKEY_EVENTS events, 7000 by default) in place
// of the default seeds; a failure names its seed and the events that led to it.
#include "test_support.h"

#include "dialogs/preset_dialog.h"
#include "dialogs/solved_dialog.h"
#include "platform/help_engine.h"
#include "platform/input_dialog.h"
#include "settings/profile_store.h"
#include "settings/profile_text.h"
#include "puzzle/position.h"
#include "dialogs/solver_dialog.h"

#include <QLineEdit>
#include <cmath>
#include <map>
#include <optional>
#include <random>

using zentu::BottomLeftPinId;
using zentu::BottomRightPinId;
using zentu::ParsePosition;
using zentu::PositionHands;
using zentu::PositionLength;
using zentu::SavedGame;
using zentu::TextToInt;
using zentu::TopLeftPinId;
using zentu::TopRightPinId;

namespace {

// Plays the whole game with random but repeatable input and stops at the first broken rule. For
// each event Run calls BeginEvent, which notes the state before it, OneEvent, which sends the
// input, and Settle, which tidies up, restarts a closed game and has Fault check the result. Modal
// questions raised in between come back through Answer, whose flags tell Fault which changes of
// the move count are allowed. The choices all draw on one generator seeded once, so the order of
// the draws is part of what a seed means. TestMonkey supplies the seeds and the number of events.
const char* const KeepSection = "Keep";
const char* const KeepKey = "mark";

// Qt's complaint about events nobody accepted is expected here by the thousand.
QtMessageHandler previousHandler = nullptr;
// Drops only messages with one of these two phrases and hands on the rest, so real warnings still
// reach the test library. It relies on previousHandler, which initTestCase fills when it installs
// this function.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains("not accepted by receiving widget") || message.contains("This plugin does not support")) return;
    previousHandler(type, context, message);
}

// The length is tested apart from the parse, so a text cut short or run together is refused
// whatever ParsePosition makes of it. The parsed hands are thrown away; only the yes or no counts.
bool IsPositionText(const QString& text, int length)
{
    if (text.size() != length) return false;
    PositionHands hands{};
    return ParsePosition(text.toStdString(), hands);
}

// Owns one game at a time but keeps the same settings for the whole run: when a game is closed and
// replaced, the records written so far stay and the next game has to live with them.
class Monkey {
public:
    Monkey(uint32_t seed, const FreshConfig& config) : seed_(seed), config_(config), random_(seed)
    {
        mark_ = QString("monkey %1").arg(seed);
        StartGame();
    }
    ~Monkey()
    {
        // The help engine is a single shared instance that outlives this object, so it is told to
        // quit here and does not carry its window over into the next seed.
        THelpEngine::Instance().Quit();
        game_.reset();
    }

    // Runs `events` events; the first fault found, or an empty text.
    QString Run(int events)
    {
        // Written once, before the first event, and not again by this class. A different or
        // missing value later therefore means that the game's own writing to the file did the
        // damage.
        if (!WriteSetting(KeepSection, KeepKey, mark_)) return "the [Keep] record cannot be written";
        for (event_ = 0; event_ < events; ++event_) {
            BeginEvent();
            OneEvent();
            const QString fault = Settle();
            // The fault and the log go in by a single arg call, which fills both markers at once.
            // A fault may quote text from the settings file, and a marker such as %1 inside it
            // would otherwise be filled with the log.
            if (!fault.isEmpty())
                return QString("seed %1, event %2: %3\nlast events:\n  %4").arg(seed_).arg(event_).arg(fault, log_.join("\n  "));
            // Counts events that raised the move count, not moves: a restore from 2 to 40 adds
            // one. Settle has already reset movesBefore_ if it started a new game.
            if (Window()->State().MoveCount > movesBefore_) ++counts_["moves"];
        }
        // What the storm reached, to see that it goes where it should.
        QStringList reached;
        for (const auto& [what, count] : counts_) reached << QString("%1 %2").arg(count).arg(what);
        qInfo("seed %u: %d events, %s", seed_, events, qPrintable(reached.join(", ")));
        return {};
    }

private:
    // --- Random choices --------------------------------------------------------------------
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // Each call takes numbers from random_, so a call added, removed or moved changes everything
    // that follows it under the same seed.
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    // The list must not be empty, since Below(0) would ask for a number between 0 and -1; callers
    // with a gathered list test it first. The result refers into the list, so a value picked from
    // a temporary has to be copied in the same statement, as RehearseSolve does.
    template <typename T>
    const T& Pick(const std::vector<T>& items) { return items[size_t(Below(int(items.size())))]; }

    Qt::KeyboardModifiers Modifiers()
    {
        // Repeated entries act as weights: three of the eight are no modifier at all.
        static const std::vector<Qt::KeyboardModifiers> all = {
            Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
            Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier};
        return Pick(all);
    }

    // A point in a widget, now and then outside it; around `centre` out to `reach`.
    QPoint PointIn(const QWidget* widget, QPoint centre, int reach)
    {
        // One point in ten is taken from the widget's rectangle widened by 20 pixels on each side:
        // for a dial 100 wide, x runs from -20 to 119.
        if (Chance(0.1)) return {Below(widget->width() + 40) - 20, Below(widget->height() + 40) - 20};
        const double angle = std::uniform_real_distribution<double>(0, 2 * M_PI)(random_);
        // An even draw of the radius, not of the area, makes points denser towards the centre.
        // With centre 50 and reach 52 the farthest ones fall just off a dial's edge.
        const double radius = std::uniform_real_distribution<double>(0, reach)(random_);
        return centre + QPoint(int(std::lround(radius * std::cos(angle))), int(std::lround(radius * std::sin(angle))));
    }

    void Log(const QString& what)
    {
        log_.push_back(QString("%1: %2").arg(event_).arg(what));
        if (log_.size() > 12) log_.pop_front();
    }

    // --- The game --------------------------------------------------------------------------
    void StartGame()
    {
        THelpEngine::Instance().Quit();
        // The old game is destroyed first; assigning the new one directly would construct it while
        // the old one was still alive.
        game_.reset();
        game_ = std::make_unique<TestGame>();
        // Set before the first command, so that any question it raises is already answered here
        // and does not wait for a player.
        game_->app->SetModalAnswerer([this](const ModalRequest& request) { return Answer(request); });
        // A scramble of the seed's own, so that a failure can be played again.
        SeedRandom(seed_ + uint32_t(event_));
        game_->Bring([](SavedGame& g) { g.solved = true; });
        // The scramble's seed is the run's seed plus the event number: seed 2 restarting at event
        // 40 uses 42, so the games within a run start from different seeds.
        game_->Choose(CM_NEW);
        // Lets Fault accept the lower count when Settle starts a game in the middle of an event;
        // BeginEvent clears it before the next one.
        restarted_ = true;
    }
    TPuzzleWindow* Window() const { return game_->window; }

    QWidget* RandomDial() { return Window()->Dial(Below(3) - 1, Below(3) - 1); }
    QWidget* RandomPin()
    {
        static const std::vector<int> pins = {TopLeftPinId, TopRightPinId, BottomLeftPinId, BottomRightPinId};
        return Window()->Pin(Pick(pins));
    }
    // Either window may not exist yet, or may exist but be hidden, so both are tested. The list
    // can be empty, which callers must check before they pick from it.
    std::vector<TDialog*> VisibleTools() const
    {
        std::vector<TDialog*> tools;
        if (Window()->SolverDialog() && Window()->SolverDialog()->isVisible()) tools.push_back(Window()->SolverDialog());
        if (Window()->PresetDialog() && Window()->PresetDialog()->isVisible()) tools.push_back(Window()->PresetDialog());
        return tools;
    }

    // --- Modal questions, answered at random -----------------------------------------------
    int Answer(const ModalRequest& request)
    {
        switch (request.kind) {
        case ModalKind::MessageBox:
            if (request.style != MessageStyle::YesNoQuestion) return IDOK;
            ++counts_["questions"];
            if (Chance(0.4)) {
                // Only a Yes is noted, because it is the player's consent that allows Fault to
                // accept a count going back to zero or to the saved game's.
                answeredYes_ = true;
                return IDYES;
            }
            return IDNO;
        case ModalKind::Dialog: {
            TDialog* dialog = request.dialog;
            if (qobject_cast<TSolvedDialog*>(dialog)) {
                // Noted before the dialog is answered, since whatever follows from closing it may
                // already change the move count that Fault compares.
                solvedShown_ = true;
                ++counts_[Window()->State().SolverUsed ? "solves by the Autosolver" : "solves by hand"];
            }
            if (auto* name = qobject_cast<TInputDialog*>(dialog)) {
                ++counts_["names asked"];
                // The name has to be in the field before the command below, which may close the
                // dialog.
                TypeName(name);
            }
            dialog->Command(Chance(0.7) ? IDOK : IDCANCEL);
            return dialog->result();
        }
        case ModalKind::PopupMenu: {
            // Only what a player could choose is gathered: separators, greyed items and entries
            // without a command are left out. A result of 0 stands for a menu closed with nothing
            // chosen.
            std::vector<int> commands;
            for (QAction* action : request.menu->actions())
                if (!action->isSeparator() && action->isEnabled() && CommandOf(action)) commands.push_back(CommandOf(action));
            ++counts_["popup menus"];
            if (commands.empty() || Chance(0.2)) return 0;
            const int chosen = Pick(commands);
            return chosen == CM_EXIT && Chance(0.8) ? 0 : chosen;  // quitting now and then, not at every menu
        }
        }
        return 0;
    }

    // A name as a player might type it, or pasted text that would break the file if written
    // carelessly (line breaks, a section header, an entry).
    void TypeName(TInputDialog* dialog)
    {
        auto* edit = dialog->ControlAs<QLineEdit>(TInputDialog::EditId);
        if (!edit) return;
        // Pieces are joined at random, so a line break followed by the [Keep] header, another
        // break and the mark entry can come together. Written out raw, that would forge a second
        // copy of the record that Fault looks for.
        static const QString pieces[] = {"Ann", " ", "=", "[Keep]", ";", "\\", "\"", "'", "\xC3\xA9", "\xE2\x82\xAC",
                                         "\xE6\x97\xA5", "\xF0\x9F\x98\x80", "\n", "\r", "\t", "mark=x", "%1", "&"};
        QString text;
        // Between none and seven pieces, so an empty name is tried as well.
        for (int n = Below(8); n > 0; --n) text += pieces[Below(int(std::size(pieces)))];
        if (Chance(0.5))
            edit->setText(text);
        else
            QTest::keyClicks(edit, "Zx =;[]" + QString::number(Below(100)));
    }

    // --- Events ----------------------------------------------------------------------------
    void BeginEvent()
    {
        // These have to be read before any input is sent, and the flags cleared, because Answer
        // sets them while the event is still running.
        movesBefore_ = Window()->State().MoveCount;
        solvedBefore_ = Window()->State().Solved;
        presetBefore_ = Window()->State().PresetMode;
        answeredYes_ = solvedShown_ = restarted_ = false;
        game_->ticks += uint32_t(Below(3000));
    }

    void OneEvent()
    {
        // Waiting steps go before any random choice, so no other input comes between them and the
        // rehearsed solve stays whole. The step is copied out first because removing it from the
        // queue destroys the stored function.
        if (!rehearsed_.empty()) {
            const auto step = rehearsed_.front();
            rehearsed_.pop_front();
            return step();
        }
        // A held button mostly goes on with its drag.
        if (held_ && Chance(0.85)) {
            // Six in ten of these go on with the drag and the rest let go, with the same button
            // that was pressed. Points are drawn around the pressed widget's centre, so a drag
            // circles it and now and then leaves it.
            if (Chance(0.6)) {
                const QPoint p = PointIn(held_, heldCentre_, heldReach_);
                Log(QString("move %1 to %2,%3").arg(held_->metaObject()->className()).arg(p.x()).arg(p.y()));
                QTest::mouseMove(held_, p);
            } else {
                const QPoint p = PointIn(held_, heldCentre_, heldReach_);
                Log(QString("release %1 at %2,%3").arg(held_->metaObject()->className()).arg(p.x()).arg(p.y()));
                QTest::mouseRelease(held_, heldButton_, Qt::NoModifier, p);
                held_ = nullptr;
            }
            return;
        }
        const bool solving = Window()->SolverDialog() && Window()->SolverDialog()->IsRunning() && Window()->HasTimer(1);
        const int kind = Below(100);
        // While the Autosolver runs, ticks take over the whole range below 45, so it gets on with
        // its solution. A draw of 35, otherwise a pin, is then a tick, and new mouse input on the
        // board waits until it stops.
        if (solving && kind < 45) return Tick();
        // The limits are running totals out of 100: 30 for dials, 10 for pins, 4 for the window,
        // 26 for keys, 12 for tool windows, 8 for menus, 5 for ticks, 1 for a rehearsed solve and
        // the last 4 for waiting.
        if (kind < 30) return Mouse(RandomDial(), QPoint(50, 50), 52);
        if (kind < 40) return Mouse(RandomPin(), QPoint(15, 15), 20);
        if (kind < 44) return Mouse(Window(), QPoint(198, 198), 200);
        if (kind < 70) return Key();
        if (kind < 82) return ToolButton();
        if (kind < 90) return MenuCommand();
        if (kind < 95) return Tick();
        if (kind < 96) return RehearseSolve();
        Log("wait");
        QTest::qWait(0);
    }

    void Mouse(QWidget* target, QPoint centre, int reach)
    {
        if (!target->isVisible()) return;
        const QPoint p = PointIn(target, centre, reach);
        const Qt::MouseButton button = Chance(0.8) ? Qt::LeftButton : Qt::RightButton;
        const Qt::KeyboardModifiers modifiers = Chance(0.8) ? Qt::KeyboardModifiers() : Modifiers();
        const QString where = QString("%1 %2 at %3,%4").arg(target->metaObject()->className()).arg(button == Qt::LeftButton ? "left" : "right").arg(p.x()).arg(p.y());
        // Half of the draws only press and leave the release to later events through held_. The
        // default sends a release that may have had no press, and a press on a second widget
        // replaces held_ without releasing the first.
        switch (Below(6)) {
        case 0:
        case 1:
        case 2:
            Log("press " + where);
            QTest::mousePress(target, button, modifiers, p);
            held_ = target;
            heldButton_ = button;
            heldCentre_ = centre;
            heldReach_ = reach;
            break;
        case 3:
            Log("click " + where);
            QTest::mouseClick(target, button, modifiers, p);
            break;
        case 4:
            Log("double click " + where);
            QTest::mouseDClick(target, button, modifiers, p);
            break;
        default:
            Log("release " + where);
            QTest::mouseRelease(target, button, modifiers, p);
            break;
        }
    }

    void Key()
    {
        static const std::vector<int> keys = {
            Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space,
            Qt::Key_Space, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_F1, Qt::Key_F2, Qt::Key_F9,
            Qt::Key_F10, Qt::Key_F11, Qt::Key_F12, Qt::Key_N, Qt::Key_A, Qt::Key_P, Qt::Key_S, Qt::Key_R,
            Qt::Key_X, Qt::Key_H, Qt::Key_V, Qt::Key_0, Qt::Key_1, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6,
            Qt::Key_7, Qt::Key_9, Qt::Key_Home, Qt::Key_Alt};
        const int key = Pick(keys);
        Qt::KeyboardModifiers modifiers = Modifiers();
        // Digits mostly carry the keypad flag, because the game's wheel turns are keypad keys; the
        // rest arrive as the digits of the main row.
        if (key >= Qt::Key_0 && key <= Qt::Key_9 && Chance(0.7)) modifiers |= Qt::KeypadModifier;
        if ((key == Qt::Key_A || key == Qt::Key_P) && Chance(0.5)) modifiers = Qt::ControlModifier;  // the tool windows
        // Ctrl+X quits: now and then only.
        if (key == Qt::Key_X && (modifiers & Qt::ControlModifier) && Chance(0.8)) modifiers = Qt::NoModifier;

        // The focus widget stays the target in two of six draws, and also when a tool window is
        // drawn but none is shown. With no focus, or a hidden target, the frame takes the key.
        QWidget* target = QApplication::focusWidget();
        const std::vector<TDialog*> tools = VisibleTools();
        switch (Below(6)) {
        case 0: target = game_->frame; break;
        case 1: target = RandomDial(); break;
        case 2: target = RandomPin(); break;
        case 3:
            if (!tools.empty()) target = Pick(tools);
            break;
        default: break;
        }
        if (!target || !target->isVisible()) target = game_->frame;
        const QString what = QString("key %1 (modifiers %2) to %3")
                                 .arg(QKeySequence(key).toString())
                                 .arg(int(modifiers), 0, 16)
                                 .arg(target->metaObject()->className());
        // One in five only presses and one in five only releases, so the game also meets keys that
        // stay down and releases without a press.
        switch (Below(5)) {
        case 0:
            Log("press " + what);
            QTest::keyPress(target, Qt::Key(key), modifiers);
            break;
        case 1:
            Log("release " + what);
            QTest::keyRelease(target, Qt::Key(key), modifiers);
            break;
        default:
            Log("click " + what);
            QTest::keyClick(target, Qt::Key(key), modifiers);
            break;
        }
    }

    void ToolButton()
    {
        const std::vector<TDialog*> tools = VisibleTools();
        // With no tool window open, the event is spent on opening one, the solver in seven cases
        // out of ten; its buttons can be reached from the next event on.
        if (tools.empty()) {
            const bool solver = Chance(0.7);
            Log(solver ? "Ctrl+A" : "Ctrl+P");
            QTest::keyClick(game_->frame, solver ? Qt::Key_A : Qt::Key_P, Qt::ControlModifier);
            return;
        }
        TDialog* tool = Pick(tools);
        static const std::vector<int> solverIds = {TSolverDialog::GoId, TSolverDialog::GoId, TSolverDialog::StopId,
                                                   TSolverDialog::StepId, IDCANCEL, 998};
        static const std::vector<int> presetIds = {400, 401, 402, IDOK, IDABORT, 998};
        const int id = Pick(tool == Window()->SolverDialog() ? solverIds : presetIds);
        QWidget* button = tool->Control(id);
        // The control may be missing or hidden at the moment; a press near the tool's corner is
        // then sent to the tool itself.
        if (!button || !button->isVisible()) {
            Log(QString("drag %1 by its face").arg(tool->metaObject()->className()));
            QTest::mouseClick(tool, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
            return;
        }
        const Qt::KeyboardModifiers modifiers = Chance(0.15) ? Qt::ControlModifier | Qt::ShiftModifier : Qt::NoModifier;
        Log(QString("button %1 of %2 (modifiers %3)").arg(id).arg(tool->metaObject()->className()).arg(int(modifiers), 0, 16));
        QTest::mouseClick(button, Qt::LeftButton, modifiers);
    }

    void MenuCommand()
    {
        std::vector<int> commands;
        std::vector<QMenu*> menus;
        for (QAction* action : game_->frame->Bar()->actions())
            if (action->menu()) menus.push_back(action->menu());
        // Submenus are added to the list while it is being walked, so the loop goes by index and
        // reads the size anew each time; iterators would not survive the growth.
        for (size_t n = 0; n < menus.size(); ++n)
            for (QAction* action : menus[n]->actions()) {
                // Unlike the popup menus in Answer, greyed commands are gathered here too. Exit
                // enters the list only one time in five.
                if (action->menu()) menus.push_back(action->menu());
                else if (CommandOf(action) && (CommandOf(action) != CM_EXIT || Chance(0.2))) commands.push_back(CommandOf(action));
            }
        if (commands.empty()) return;
        const int command = Pick(commands);
        Log(QString("menu command %1").arg(command));
        game_->frame->ChooseMenuItem(command);
    }

    // A player who knows the answer: the solved position from the preset window (Ctrl+Shift+OK),
    // then one wheel turn there and back, with keypad keys; the solve asks for a name. Each step
    // is an event of its own.
    void RehearseSolve()
    {
        Log("rehearsed solve: Ctrl+P");
        QTest::keyClick(game_->frame, Qt::Key_P, Qt::ControlModifier);
        rehearsed_.push_back([this] {
            TPresetDialog* preset = Window()->PresetDialog();
            // Without the preset window this step does nothing, and the two turns still follow as
            // ordinary input.
            if (!preset || !preset->isVisible()) return;
            Log("rehearsed solve: Ctrl+Shift+OK");
            QTest::mouseClick(preset->Control(IDOK), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
        });
        // Drawn once and captured by value, since the steps run in later events when this function
        // has returned. Both turns use the same key, Ctrl one way and Alt back.
        const int key = Pick(std::vector<int>{Qt::Key_1, Qt::Key_3, Qt::Key_7, Qt::Key_9});
        for (const Qt::KeyboardModifier turn : {Qt::ControlModifier, Qt::AltModifier})
            rehearsed_.push_back([this, key, turn] {
                Log(QString("rehearsed solve: keypad %1 with %2").arg(key - Qt::Key_0).arg(turn == Qt::ControlModifier ? "Ctrl" : "Alt"));
                QTest::keyClick(game_->frame, Qt::Key(key), Qt::KeypadModifier | turn);
            });
    }

    void Tick()
    {
        if (!Window()->HasTimer(1)) return;
        Log("solver tick");
        // The timer message is delivered directly and not waited for, so the solver's progress
        // depends on the events alone and not on real time.
        Window()->SendTimerMessage(1);
    }

    // --- After each event: clean-up and checks ---------------------------------------------
    QString Settle()
    {
        // Menus opened by a mnemonic key are closed again, as by a click elsewhere.
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (THelpEngine::Instance().MainWindow()) ++counts_["events with help shown"];
        if (Chance(0.3)) THelpEngine::Instance().Quit();
        if (Window()->State().PresetMode) ++counts_["events in preset mode"];
        if (Window()->SolverDialog() && Window()->SolverDialog()->IsRunning()) ++counts_["events with the solver running"];
        if (!game_->frame->isVisible()) {
            Log("the game was closed: started again");
            rehearsed_.clear();
            ++counts_["exits"];
            // The widget belongs to the game that StartGame is about to destroy; left set, the
            // next drag would go to a deleted object. The waiting rehearsed steps are dropped with
            // it.
            held_ = nullptr;
            StartGame();
            movesBefore_ = Window()->State().MoveCount;
        }
        return Fault();
    }

    QString Fault()
    {
        for (int col = -1; col <= 1; ++col)
            for (int row = -1; row <= 1; ++row) {
                const TClock* dial = Window()->Dial(col, row);
                const int upper = dial->GetHand(1), lower = dial->GetHand(2);
                if (upper < 0 || upper > 11 || lower < 0 || lower > 11)
                    return QString("dial %1,%2 shows %3/%4").arg(col).arg(row).arg(upper).arg(lower);
                if (dial->IsCorner() && upper != lower)
                    return QString("corner %1,%2 has hands %3 and %4").arg(col).arg(row).arg(upper).arg(lower);
            }

        // Read once, so that all checks below judge the same state of the file. An entry that is
        // not there comes back as an empty optional.
        const QByteArray ini = config_.ReadIni();
        const auto setting = [&](const char* section, const char* key) { return ProfileText::Value(ini, section, key); };
        const int moves = Window()->State().MoveCount;
        const std::optional<QString> saved = setting("Saved", "moves");
        // A Yes that leaves exactly the saved count is taken as a restore. With 12 saved and 3 on
        // the board, a jump to 12 is then accepted, though it is neither a fall nor a single move.
        const bool restored = answeredYes_ && saved && moves == TextToInt(saved->toStdString());
        if (moves < 0) return QString("move count %1").arg(moves);
        // Any fall is allowed after a restart, the solved dialog or a restore; a fall to zero also
        // after a Yes, from a solved game or from preset mode. Otherwise 7 to 6 is a fault, taking
        // back a move included.
        if (moves < movesBefore_ && !restarted_ && !solvedShown_ && !restored &&
            !(moves == 0 && (answeredYes_ || solvedBefore_ || presetBefore_)))
            return QString("move count fell from %1 to %2 with no new game").arg(movesBefore_).arg(moves);
        // One event may make one move at most: 5 to 6 passes, 5 to 7 does not.
        if (moves > movesBefore_ + 1 && !restored)
            return QString("move count rose from %1 to %2 in one event").arg(movesBefore_).arg(moves);

        // An empty optional differs from mark_ too, so a lost record is caught as well as a
        // changed one.
        if (setting(KeepSection, KeepKey) != mark_) return "the settings file lost its [Keep] record";
        // The other checks parse the file's bytes; every fiftieth event asks the store itself for
        // the same record.
        if (event_ % 50 == 0 && ReadSetting(KeepSection, KeepKey, "", 64) != mark_) return "the store no longer reads [Keep]";
        const std::pair<const char*, const char*> positions[] = {{"temp", "temp"}, {"Saved", "start"}, {"Fastest", "state"}, {"Fewest", "state"}};
        for (const auto& [section, key] : positions)
            if (const auto text = setting(section, key); text && !IsPositionText(*text, PositionLength))
                return QString("%1/%2 is no position: %3").arg(section, key, *text);
        // This entry holds more than the position, so only its first part is checked. A shorter
        // text comes back whole and fails on its length.
        if (const auto text = setting("Saved", "position"); text && !IsPositionText(text->left(PositionLength), PositionLength))
            return "the saved position is no position: " + *text;

        if (QApplication::activeModalWidget()) return "a modal window stayed open";
        const bool presetShown = Window()->PresetDialog() && Window()->PresetDialog()->isVisible();
        // Checked both ways: the mode without its window would leave the player stuck, and the
        // window without the mode would be equally wrong.
        if (Window()->State().PresetMode != presetShown) return QString("preset mode %1 with its window %2").arg(Window()->State().PresetMode).arg(presetShown ? "shown" : "hidden");
        if (Window()->SolverDialog() && Window()->SolverDialog()->isVisible() && !Window()->HasTimer(1))
            return "the Autosolver is shown with its timer stopped";
        if (Window()->TimerCount() > 1) return QString("%1 timers").arg(Window()->TimerCount());
        return {};
    }

    uint32_t seed_;
    // Only a reference, so the settings must outlive the monkey.
    const FreshConfig& config_;
    std::mt19937 random_;
    std::unique_ptr<TestGame> game_;
    QString mark_;
    int event_ = 0;
    QStringList log_;
    std::map<QString, int> counts_;

    std::deque<std::function<void()>> rehearsed_;  // steps of a rehearsed solve still to come

    QWidget* held_ = nullptr;  // the widget a button was pressed on, until its release
    Qt::MouseButton heldButton_ = Qt::LeftButton;
    QPoint heldCentre_;
    int heldReach_ = 0;

    int movesBefore_ = 0;
    bool solvedBefore_ = false;
    bool presetBefore_ = false;
    bool answeredYes_ = false;
    bool solvedShown_ = false;
    bool restarted_ = false;
};

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT
private slots:
    // Installed once for all seeds; the handler returned here must be put back at the end.
    void initTestCase() { previousHandler = qInstallMessageHandler(QuietHandler); }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    // Any sequence of input that breaks the puzzle, the settings file or a window's state.
    void storm_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<int>("events");
        // A value that is no number reads as 0, and the storm then only starts a game and writes
        // its record.
        const int events = qEnvironmentVariableIsSet("ZENTU_MONKEY_EVENTS") ? qEnvironmentVariableIntValue("ZENTU_MONKEY_EVENTS") : 7000;
        if (qEnvironmentVariableIsSet("ZENTU_MONKEY_SEED")) {
            const uint seed = qEnvironmentVariable("ZENTU_MONKEY_SEED").toUInt();
            QTest::addRow("seed %u", seed) << seed << events;
            return;
        }
        // The values are unsigned because the type streamed into a row must match the type of its
        // column.
        for (uint seed : {1u, 2u, 3u}) QTest::addRow("seed %u", seed) << seed << events;
    }
    void storm()
    {
        QFETCH(uint, seed);
        QFETCH(int, events);
        // Declared before the monkey and so destroyed after it, which keeps the monkey's reference
        // good to the end.
        FreshConfig config;
        Monkey monkey(seed, config);
        const QString fault = monkey.Run(events);
        if (!fault.isEmpty()) QFAIL(qPrintable(fault));
    }
};

QTEST_MAIN(TestMonkey)
#include "test_monkey.moc"
