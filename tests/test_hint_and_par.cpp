// Hint and New by Par in the real window, by keys and menu: the hint changes nothing on the
// board, marks the pins to flip and lights the wheel's dial until the next move, a new game or a
// second Ctrl+H; a game solved after one asks for no name and is kept as "hint"; New by Par asks
// for a par, keeps it in the settings file and starts a game of exactly that par. What readers
// hear of them is tested over the AT-SPI bus (atspi/test_reader.py, "hint_and_par").
#include "test_support.h"

#include "dialogs/solved_dialog.h"
#include "platform/input_dialog.h"
#include "puzzle/board.h"
#include "puzzle/move.h"
#include "puzzle/position.h"
#include "puzzle/settings_layout.h"
#include "resources/pictures/palette.h"
#include "solver/fewest_moves.h"

#include <QLineEdit>

using zentu::BottomLeftPinId;
using zentu::BottomRightPinId;
using zentu::DialIndex;
using zentu::GameState;
using zentu::Hint;
using zentu::Mover;
using zentu::PinStates;
using zentu::PositionHands;
using zentu::PositionString;
using zentu::PuzzleBoard;
using zentu::SavedGame;
using zentu::SolveFewestMoves;
using zentu::TopLeftPinId;
using zentu::TopRightPinId;
using zentu::TurnWheel;

namespace {

// A position made by turns from solved: each turn's pins, its corner and its hours.
struct Turn {
    PinStates pins;
    int col, row, hours;
};
PositionHands Made(std::initializer_list<Turn> turns)
{
    PuzzleBoard board;
    GameState state;
    for (const Turn& turn : turns) {
        board.SetPins(turn.pins);
        TurnWheel(board, state, turn.col, turn.row, turn.hours);
    }
    return board.Position();
}

constexpr PinStates AllUp{true, true, true, true};
constexpr PinStates AllDown{false, false, false, false};

int Par(const PositionHands& hands) { return int(SolveFewestMoves(hands).size()); }

// Starts a game at `hands` with every pin up, as a position given on the command line starts.
void StartAt(TestGame& game, const PositionHands& hands)
{
    for (int id : {TopLeftPinId, TopRightPinId, BottomLeftPinId, BottomRightPinId})
        if (!game.window->Pin(id)->IsUp()) game.Model().TogglePin(id == TopLeftPinId || id == BottomLeftPinId ? -1 : 1,
                                                                 id == TopLeftPinId || id == TopRightPinId ? -1 : 1);
    game.Bring([&](SavedGame& saved) {
        saved = SavedGame{hands, false, false, 0, 0, hands};
    });
}

void PressHint(TestGame& game) { QTest::keyClick(game.frame, Qt::Key_H, Qt::ControlModifier); }
void KeypadTurn(TestGame& game, int digit, Qt::KeyboardModifier direction)
{
    QTest::keyClick(game.frame, Qt::Key(Qt::Key_0 + digit), direction | Qt::KeypadModifier);
}

bool Framed(QWidget* control)
{
    auto* window = static_cast<TWindow*>(control);
    return window->Image().pixel(1, 1) == classic::Yellow && window->Image().pixel(control->width() - 2, control->height() / 2) == classic::Yellow;
}

int LitDials(TestGame& game)
{
    int lit = 0;
    for (int col : {-1, 1})
        for (int row : {-1, 1}) lit += game.Dial(col, row)->HintHour() >= 0;
    return lit;
}

}  // namespace

class TestHintAndPar : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = std::make_unique<FreshConfig>(); }
    void cleanup() { config_.reset(); }

    // Ctrl+H shows the hint and changes nothing: the hands, the pins and the move count stay,
    // as the saved game shows.
    // The wheel's dial is framed with the hour to reach lit; a second Ctrl+H takes it away.
    // Every pin up fits the all-up move, so no pin is marked.
    void hintShowsAndHides()
    {
        TestGame game;
        const PositionHands start = Made({{AllUp, -1, -1, 3}, {AllDown, 1, 1, 5}});
        StartAt(game, start);
        PressHint(game);
        const std::optional<Hint> hint = game.window->ShownHint();
        QVERIFY(hint);
        QCOMPARE(hint->pins, AllUp);
        QCOMPARE(game.Model().Position(), start);
        QCOMPARE(int(game.Model().State().MoveCount), 0);
        QCOMPARE(game.Model().Pins(), AllUp);
        TClock* dial = game.Dial(hint->col, hint->row);
        QCOMPARE(int(dial->HintHour()), (start[size_t(DialIndex(hint->col, hint->row))][0] + hint->hours) % 12);
        QCOMPARE(LitDials(game), 1);
        QVERIFY(Framed(dial));
        for (int id : {TopLeftPinId, TopRightPinId, BottomLeftPinId, BottomRightPinId})
            QVERIFY(!game.window->Pin(id)->IsHintMarked());

        PressHint(game);
        QVERIFY(!game.window->ShownHint());
        QCOMPARE(LitDials(game), 0);
        QVERIFY(!Framed(dial));
        QCOMPARE(game.Model().Position(), start);

        // Saved, the game is the position it started from, marked as helped (status digit 2).
        game.Choose(CM_SAVE);
        QCOMPARE(IniSetting(config_->ReadIni(), zentu::Settings::SavedSection, zentu::Settings::PositionKey),
                 QString::fromStdString(PositionString(start)) + '2');
        QCOMPARE(IniSetting(config_->ReadIni(), zentu::Settings::SavedSection, zentu::Settings::MovesKey), QString("0"));
    }

    // The pins to flip are marked, each until it stands as the hint wants; flipping one is no
    // move and leaves the hint. The next move takes the whole hint away.
    void pinsMarkedUntilFlippedAndMoveEndsTheHint()
    {
        TestGame game;
        StartAt(game, Made({{{false, true, false, true}, 1, -1, 4}}));
        PressHint(game);
        QVERIFY(game.window->ShownHint());
        TPushrod* topLeft = game.window->Pin(TopLeftPinId);
        TPushrod* bottomLeft = game.window->Pin(BottomLeftPinId);
        QVERIFY(topLeft->IsHintMarked() && bottomLeft->IsHintMarked());
        QVERIFY(Framed(topLeft));
        QVERIFY(!game.window->Pin(TopRightPinId)->IsHintMarked());
        QTest::keyClick(game.frame, Qt::Key_7, Qt::KeypadModifier);  // keypad 7 alone flips the top-left pin
        QVERIFY(!topLeft->IsUp());
        QVERIFY(!topLeft->IsHintMarked());
        QVERIFY(!Framed(topLeft));
        QVERIFY(bottomLeft->IsHintMarked());
        QVERIFY(game.window->ShownHint());

        KeypadTurn(game, 9, Qt::AltModifier);
        QCOMPARE(int(game.Model().State().MoveCount), 1);
        QVERIFY(!game.window->ShownHint());
        QCOMPARE(LitDials(game), 0);
        QVERIFY(!bottomLeft->IsHintMarked());
    }

    // A new game takes the hint away too, and so does preset mode, where hands are set at will.
    void newGameAndPresetEndTheHint()
    {
        TestGame game;
        StartAt(game, Made({{AllUp, 1, 1, 2}}));
        PressHint(game);
        QCOMPARE(LitDials(game), 1);
        game.script->ThenReply(IDYES);
        game.Choose(CM_NEW);
        QVERIFY(!game.window->ShownHint());
        QCOMPARE(LitDials(game), 0);
        PressHint(game);
        QCOMPARE(LitDials(game), 1);
        game.Choose(CM_PRESET);
        QVERIFY(!game.window->ShownHint());
        QCOMPARE(LitDials(game), 0);
    }

    // On a solved position the hint says so, shows nothing and does not count as help.
    void solvedPositionSaysSo()
    {
        TestGame game;
        StartAt(game, PositionHands{});
        game.Choose(CM_HINT);
        QVERIFY(!game.window->ShownHint());
        QCOMPARE(game.Model().MovedBy(), Mover::Player);
        QVERIFY(!game.Model().State().SolverUsed);
    }

    // The hint is in the main popup as in the Puzzle menu.
    void hintInThePopup()
    {
        TestGame game;
        StartAt(game, Made({{AllUp, 1, 1, 2}}));
        game.script->Then([](const ModalRequest& r) {
            for (QAction* item : r.menu->actions())
                if (item->text() == "Hint") return CommandOf(item);
            return 0;
        });
        QTest::mouseClick(game.window, Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QVERIFY(game.window->ShownHint());
    }

    // A game solved after a hint is a helped one: the solved dialog says so and asks for no
    // name, no record is set, and its history entry's solver is "hint".
    void hintedSolveSetsNoRecord()
    {
        TestGame game;
        StartAt(game, Made({{AllUp, -1, -1, 2}}));
        PressHint(game);
        QString message;
        game.script->Then([&](const ModalRequest& r) {
            if (auto* label = r.dialog->Control(TSolvedDialog::MessageId)) message = label->property("text").toString();
            r.dialog->Command(IDOK);
            return r.dialog->result();
        });
        KeypadTurn(game, 7, Qt::AltModifier);
        KeypadTurn(game, 7, Qt::AltModifier);
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QCOMPARE(message, QString("A hint was used to solve the puzzle."));
        const QByteArray ini = config_->ReadIni();
        QVERIFY(IniSetting(ini, "History", "1").endsWith(",2,1,hint"));
        QCOMPARE(IniSetting(ini, "Fewest", "moves"), QString());
        QCOMPARE(IniSetting(ini, "Fastest", "time"), QString());
    }

    // New by Par: the question shows the last par (5 at first), a par outside 1..11 is told and
    // asked again, and the new game has exactly the par chosen, which the settings file keeps.
    // Cancel, or No to the New question, leaves the game and the kept par as they were.
    void newByPar()
    {
        TestGame game;
        QStringList shown;
        const auto answer = [&](const QString& typed, int command) {
            return [&shown, typed, command](const ModalRequest& r) {
                auto* edit = r.dialog->ControlAs<QLineEdit>(TInputDialog::EditId);
                shown << edit->text();
                edit->setText(typed);
                r.dialog->Command(command);
                return r.dialog->result();
            };
        };
        game.script->Then(answer("12", IDOK));
        game.script->ThenReply(IDOK);  // a par is a number from 1 to 11
        game.script->Then(answer("3", IDOK));
        game.script->ThenReply(IDYES);
        game.Choose(CM_NEWBYPAR);
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QCOMPARE(shown, QStringList({"5", "12"}));
        QCOMPARE(game.script->seen[1].text, QString("A par is a number from 1 to 11."));
        QCOMPARE(Par(game.Model().StartPosition()), 3);
        QCOMPARE(game.Model().Position(), game.Model().StartPosition());
        QCOMPARE(IniSetting(config_->ReadIni(), zentu::Settings::ParSection, zentu::Settings::ParKey), QString("3"));
        QCOMPARE(IniSetting(config_->ReadIni(), "temp", "temp"), QString::fromStdString(PositionString(game.Model().StartPosition())));

        const PositionHands before = game.Model().Position();
        game.script->Then(answer("9", IDCANCEL));
        game.Choose(CM_NEWBYPAR);
        game.script->Then(answer("9", IDOK));
        game.script->ThenReply(IDNO);
        game.Choose(CM_NEWBYPAR);
        QVERIFY(game.script->Done());
        QCOMPARE(shown.mid(2), QStringList({"3", "3"}));
        QCOMPARE(game.Model().Position(), before);
        QCOMPARE(IniSetting(config_->ReadIni(), zentu::Settings::ParSection, zentu::Settings::ParKey), QString("3"));
    }

    // Every par from the menu, by the exact solver.
    void newByParEachPar()
    {
        TestGame game;
        for (int par = 1; par <= 11; ++par) {
            game.script->Then([par](const ModalRequest& r) {
                r.dialog->ControlAs<QLineEdit>(TInputDialog::EditId)->setText(QString::number(par));
                r.dialog->Command(IDOK);
                return r.dialog->result();
            });
            game.script->ThenReply(IDYES);
            game.Choose(CM_NEWBYPAR);
            QCOMPARE(Par(game.Model().Position()), par);
        }
        QVERIFY(game.script->Done());
    }

private:
    std::unique_ptr<FreshConfig> config_;
};

QTEST_MAIN(TestHintAndPar)
#include "test_hint_and_par.moc"
