// The Statistics window as the player opens it (F4 or its View menu item): the figures of a
// small history as texts and as a screen reader's names, the plots' games and one-line
// descriptions, the empty state, Clear History behind its question, and plots drawn on whole
// device pixels in the classic colours at scales 1, 2 and 1.5.
#include "test_support.h"

#include "dialogs/statistics_dialog.h"
#include "platform/help_engine.h"
#include "settings/profile_text.h"

#include <QAccessible>
#include <QLabel>
#include <QSet>

using zentu::HistoryLimit;
using zentu::PlotGame;
using zentu::PlottedGames;

namespace {

// Four games of the player's, one of each solver and a line that is no entry.
const QByteArray ExampleHistory = "[History]\r\n"
                                  "1=2026-12-18T20:14:03,95000,14,9,player\r\n"
                                  "2=2026-12-19T08:30:11,62000,11,9,player\r\n"
                                  "3=2026-12-19T08:41:50,40000,25,10,autosolver\r\n"
                                  "4=2026-12-20T19:02:45,48500,10,10,player\r\n"
                                  "5=my best week\r\n"
                                  "6=2026-12-20T19:10:00,1500,9,9,optimal\r\n"
                                  "7=2026-12-21T07:55:30,71000,15,8,player\r\n";

// Best, median and mean time, fewest, median and mean moves, mean moves over par.
const QStringList ExampleFigures = {"00:00:48 on 12/20/2026", "00:01:06", "00:01:09", "10 on 12/20/2026", "12.5", "12.5", "+3.5"};

struct Seen {
    QString solved, bySolver;
    QStringList all, recent, allNames, recentNames;
    std::vector<PlotGame> movesPlot, timePlot;
    QString movesSummary, timeSummary;
    bool clearEnabled = false;
};

QString AccessibleText(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : QString();
}

void Read(TStatisticsDialog* dialog, Seen& seen)
{
    seen.solved = dialog->ControlText(TStatisticsDialog::SolvedId);
    seen.bySolver = dialog->ControlText(TStatisticsDialog::SolverSolvedId);
    seen.all.clear(), seen.recent.clear(), seen.allNames.clear(), seen.recentNames.clear();
    for (int row = 0; row < TStatisticsDialog::FigureRows; ++row) {
        seen.all << dialog->ControlText(TStatisticsDialog::AllGamesId + row);
        seen.recent << dialog->ControlText(TStatisticsDialog::RecentGamesId + row);
        seen.allNames << AccessibleText(dialog->Control(TStatisticsDialog::AllGamesId + row), QAccessible::Name);
        seen.recentNames << AccessibleText(dialog->Control(TStatisticsDialog::RecentGamesId + row), QAccessible::Name);
    }
    seen.movesPlot = dialog->MovesPlot()->Games();
    seen.timePlot = dialog->TimePlot()->Games();
    seen.movesSummary = AccessibleText(dialog->MovesPlot(), QAccessible::Name);
    seen.timeSummary = AccessibleText(dialog->TimePlot(), QAccessible::Name);
    seen.clearEnabled = dialog->Control(TStatisticsDialog::ClearHistoryId)->isEnabled();
}

// Answers the Statistics window: reads it, runs `inside` on it, then closes it with OK.
ModalScript::Answer StatisticsAnswer(Seen& seen, std::function<void(TStatisticsDialog*)> inside = {})
{
    return [&seen, inside](const ModalRequest& r) {
        auto* dialog = qobject_cast<TStatisticsDialog*>(r.dialog);
        if (!dialog) return int(IDCANCEL);
        Read(dialog, seen);
        if (inside) inside(dialog);
        dialog->Command(IDOK);
        return dialog->result();
    };
}

const QSet<QRgb> Palette = {0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
                            0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                            0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};

int PixelsOutsidePalette(const QImage& image)
{
    int odd = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) odd += !Palette.contains(image.pixel(x, y) | 0xff000000);
    return odd;
}

// The bars of one colour, left to right: the height in device pixels of each run of columns
// that hold the colour.
QList<int> BarHeights(const QImage& image, QRgb colour)
{
    QList<int> heights;
    bool inBar = false;
    for (int x = 0; x < image.width(); ++x) {
        int height = 0;
        for (int y = 0; y < image.height(); ++y) height += (image.pixel(x, y) | 0xff000000) == colour;
        if (height && !inBar) heights << height;
        inBar = height > 0;
    }
    return heights;
}

// One game's bar of a plot: its columns [left, right) in device pixels and its height in each colour.
struct Bar {
    int left = 0, right = 0;
    QHash<QRgb, int> heights;
};

// The bars of a plot's picture, left to right: the runs of columns that stand on the base line
// (the black line across the chart's foot), each measured from the base line up to the title line
// (titleLine, the height of the plot's text line, in logical pixels).
QList<Bar> PlotBars(int titleLine, const QImage& image)
{
    auto colour = [&](int x, int y) { return image.pixel(x, y) | 0xff000000; };
    int base = image.height() - 1;
    while (base > 0) {
        int black = 0;
        for (int x = 0; x < image.width(); ++x) black += colour(x, base) == 0xff000000;
        if (black > image.width() / 2) break;
        --base;
    }
    while (base > 0 && colour(image.width() / 2, base - 1) == 0xff000000) --base;  // its top row
    int lineLeft = 0;
    while (lineLeft < image.width() && colour(lineLeft, base) != 0xff000000) ++lineLeft;
    const int chartTop = int((titleLine + 2) * image.devicePixelRatio());
    QList<Bar> bars;
    for (int x = lineLeft; x < image.width(); ++x) {
        if (colour(x, base - 1) == 0xffffffff) continue;
        if (bars.isEmpty() || bars.last().right != x) {
            Bar bar;
            bar.left = x;
            for (int y = chartTop; y < base; ++y) bar.heights[colour(x, y)] += 1;
            bar.heights.remove(0xffffffff);
            bars << bar;
        }
        bars.last().right = x + 1;
    }
    return bars;
}

// A history of `count` games, one in three by the player alone and the rest by the solvers in
// turn when `solvers`; game k takes (count + k) * step milliseconds, the one before the last `longest`.
QByteArray ManyGames(int count, bool solvers, int32_t longest, int32_t step = 37000)
{
    QByteArray history = "[History]\r\n";
    for (int k = 1; k <= count; ++k) {
        const char* who = !solvers || k % 3 == 0 ? "player" : k % 3 == 1 ? "autosolver" : "optimal";
        const int32_t time = k == count - 1 ? longest : (count + k) * step;
        history += QByteArray::number(k) + "=2026-12-" + QByteArray::number(10 + k % 20) + "T10:00:00," +
                   QByteArray::number(time) + "," + QByteArray::number(100 + k % 150) + "," +
                   QByteArray::number(9 + k % 11) + "," + who + "\r\n";
    }
    return history;
}

}  // namespace

class TestHistoryWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = std::make_unique<FreshConfig>(); }
    void cleanup() { config_.reset(); }

    // F4 opens the window on the example history: the counts, the seven figures of both columns
    // (all four games are among the last ten), the names a screen reader speaks, the plots' games
    // oldest first with their descriptions. Guards against solver games or a damaged line
    // counted as the player's, and figures that a screen reader cannot tell apart.
    void figuresOfAnExampleHistory()
    {
        config_->WriteIni(ExampleHistory);
        TestGame game;
        Seen seen;
        game.script->Then(StatisticsAnswer(seen));
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_F4);
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QCOMPARE(game.script->seen.at(0).caption, QString("Zentu Statistics"));
        QCOMPARE(seen.solved, QString("Solved: 6 games in all, 4 by you."));
        QCOMPARE(seen.bySolver, QString("Solved with a solver: 2 games (Autosolver 1, Optimal Solve 1)."));
        QCOMPARE(seen.all, ExampleFigures);
        QCOMPARE(seen.recent, ExampleFigures);
        QCOMPARE(seen.allNames.at(0), QString("Best time, all games: 00:00:48 on 12/20/2026"));
        QCOMPARE(seen.recentNames.at(6), QString("Mean moves over par, last 10: +3.5"));
        QCOMPARE(seen.allNames.at(4), QString("Median moves, all games: 12.5"));
        const std::vector<PlotGame> plotted{{14, 9, 95000}, {11, 9, 62000}, {10, 10, 48500}, {15, 8, 71000}};
        QVERIFY(seen.movesPlot == plotted);
        QVERIFY(seen.timePlot == plotted);
        QCOMPARE(seen.movesSummary,
                 QString("Moves beside par of your last 4 games: from 10 to 15 moves; the last game 15 moves with par 8."));
        QCOMPARE(seen.timeSummary, QString("Time of your last 4 games: from 00:00:48 to 00:01:35; the last game 00:01:11."));
        QVERIFY(seen.clearEnabled);
    }

    // Games solved after a hint are counted beside the player's own and never among them; with
    // only such games the history is still one to clear.
    void hintGamesCountedApart_data()
    {
        QTest::addColumn<QByteArray>("history");
        QTest::addColumn<QString>("solved");
        QTest::newRow("beside own games") << QByteArray("[History]\r\n1=2026-12-01T10:00:00,5000,30,9,player\r\n"
                                                        "2=2026-12-01T10:05:00,6000,4,9,hint\r\n")
                                          << "Solved: 2 games in all, 1 by you, with hints: 1 game.";
        QTest::newRow("hints only") << QByteArray("[History]\r\n1=2026-12-01T10:05:00,6000,4,9,hint\r\n"
                                                  "2=2026-12-01T10:06:00,7000,5,9,hint\r\n")
                                    << "Solved: 2 games in all, 0 by you, with hints: 2 games.";
    }
    void hintGamesCountedApart()
    {
        QFETCH(QByteArray, history);
        QFETCH(QString, solved);
        config_->WriteIni(history);
        TestGame game;
        Seen seen;
        game.script->Then(StatisticsAnswer(seen));
        game.Choose(CM_STATISTICS);
        QVERIFY(game.script->Done());
        QCOMPARE(seen.solved, solved);
        QCOMPARE(seen.bySolver, QString("Solved with a solver: 0 games (Autosolver 0, Optimal Solve 0)."));
        QVERIFY(seen.clearEnabled);
        for (const PlotGame& plotted : seen.movesPlot) QCOMPARE(plotted.moves, 30);  // the player's own only
    }

    // Twelve games: the last ten leave out the two oldest, which are the best.
    void lastTenOfTwelve()
    {
        QByteArray history = "[History]\r\n1=2026-12-01T10:00:00,5000,3,3,player\r\n2=2026-12-01T10:05:00,6000,4,3,player\r\n";
        for (int k = 1; k <= 10; ++k)
            history += QByteArray::number(k + 2) + "=2026-12-02T10:00:00," + QByteArray::number(k * 10000) + ","
                       + QByteArray::number(10 + k) + ",10,player\r\n";
        config_->WriteIni(history);
        TestGame game;
        Seen seen;
        game.script->Then(StatisticsAnswer(seen));
        game.Choose(CM_STATISTICS);
        QVERIFY(game.script->Done());
        QCOMPARE(seen.solved, QString("Solved: 12 games in all, 12 by you."));
        QCOMPARE(seen.all, QStringList({"00:00:05 on 12/01/2026", "00:00:45", "00:00:46", "3 on 12/01/2026", "14.5", "13.5", "+4.7"}));
        QCOMPARE(seen.recent, QStringList({"00:00:10 on 12/02/2026", "00:00:55", "00:00:55", "11 on 12/02/2026", "15.5", "15.5", "+5.5"}));
        QCOMPARE(int(seen.movesPlot.size()), 12);
    }

    // The menu item is the View menu's last, after the records, and opens the window; without a
    // history the window says so, shows no figures and offers nothing to clear.
    void emptyHistoryFromTheMenu()
    {
        config_->WriteIni("[Fewest]\r\nmoves=12\r\nname=Ann\r\n");
        TestGame game;
        const QList<QAction*> items = game.ViewMenu()->actions();
        QCOMPARE(items.last()->text(), QString("S&tatistics...\tF4"));
        QVERIFY(items.at(items.size() - 2)->isSeparator());
        QCOMPARE(items.at(items.size() - 3)->text(), QString("Fewest Moves"));
        Seen seen;
        game.script->Then(StatisticsAnswer(seen));
        items.last()->trigger();
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QCOMPARE(seen.solved, QString("No games solved yet."));
        QCOMPARE(seen.bySolver, QString("Solved with a solver: 0 games (Autosolver 0, Optimal Solve 0)."));
        QCOMPARE(seen.all, QStringList(TStatisticsDialog::FigureRows, "-"));
        QCOMPARE(seen.recent, QStringList(TStatisticsDialog::FigureRows, "-"));
        QCOMPARE(seen.allNames.at(1), QString("Median time, all games: none"));
        QVERIFY(seen.movesPlot.empty());
        QCOMPARE(seen.movesSummary, QString("Moves beside par: no games of yours to show yet."));
        QCOMPARE(seen.timeSummary, QString("Time: no games of yours to show yet."));
        QVERIFY(!seen.clearEnabled);
    }

    // Clear History asks first: No keeps everything; Yes removes the section, the player's line in
    // it too, and nothing else, and the window shows the empty state at once.
    void clearHistoryAsksFirst()
    {
        const QByteArray others = "[Fastest]\r\ntime=40000\r\nname=Ann\r\n";
        config_->WriteIni(others + ExampleHistory);
        TestGame game;
        const QByteArray before = config_->ReadIni();
        Seen seen, afterNo, afterYes;
        ModalRequest question;
        game.script->Then(StatisticsAnswer(seen, [&](TStatisticsDialog* dialog) {
            game.script->Then([&](const ModalRequest& r) {
                question = r;
                return int(IDNO);
            });
            QTest::mouseClick(dialog->Control(TStatisticsDialog::ClearHistoryId), Qt::LeftButton);
            Read(dialog, afterNo);
            game.script->ThenReply(IDYES);
            QTest::mouseClick(dialog->Control(TStatisticsDialog::ClearHistoryId), Qt::LeftButton);
            Read(dialog, afterYes);
        }));
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_F4);
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QCOMPARE(question.caption, QString("Clear History"));
        // The question says that the player's own lines in the section go too.
        QVERIFY2(question.text.contains("[History]") && question.text.contains("by hand"), qPrintable(question.text));
        QCOMPARE(question.style, MessageStyle::YesNoQuestion);
        QCOMPARE(afterNo.all, ExampleFigures);
        QCOMPARE(afterYes.solved, QString("No games solved yet."));
        QVERIFY(afterYes.movesPlot.empty());
        const QByteArray after = config_->ReadIni();
        QVERIFY(!after.contains("[History]") && !after.contains("my best week"));
        QCOMPARE(ProfileText::WithoutSection(after, "temp"), ProfileText::WithoutSection(ProfileText::WithoutSection(before, "History"), "temp"));
    }

    // A settings file that cannot be read (a folder in its place): the window says so, with the
    // reason, and shows no figures.
    void unreadableFileSaysWhy()
    {
        QVERIFY(QDir().mkpath(config_->IniPath()));
        TestGame game;
        Seen seen;
        game.script->Then(StatisticsAnswer(seen));
        game.Choose(CM_STATISTICS);
        QVERIFY2(seen.solved.startsWith("The history cannot be read: ") && seen.solved.size() > 30, qPrintable(seen.solved));
        QCOMPARE(seen.all, QStringList(TStatisticsDialog::FigureRows, "-"));
        QVERIFY(!seen.clearEnabled);
    }

    // Help in the window opens the help's topic on statistics and par.
    void helpOpensItsTopic()
    {
        TestGame game;
        Seen seen;
        QString topic;
        game.script->Then(StatisticsAnswer(seen, [&](TStatisticsDialog* dialog) {
            QTest::mouseClick(dialog->Control(TStatisticsDialog::HelpId), Qt::LeftButton);
            if (THelpWindow* help = THelpEngine::Instance().MainWindow()) topic = help->TopicId();
        }));
        game.Choose(CM_STATISTICS);
        QVERIFY(game.script->Done());
        QCOMPARE(topic.toLower(), QString("statistics"));
        if (THelpWindow* help = THelpEngine::Instance().MainWindow()) help->close();
    }

    // The plots at this scale: a picture of the widget's size in device pixels, only classic
    // colours (no blended edge anywhere), one moves bar with a par bar beside it per game and one
    // time bar per game, their heights in the order of the values.
    void plotsOnWholeDevicePixels()
    {
        config_->WriteIni(ExampleHistory);
        TestGame game;
        QImage moves, time;
        Seen seen;
        int titleLine = 0;
        game.script->Then(StatisticsAnswer(seen, [&](TStatisticsDialog* dialog) {
            dialog->show();
            titleLine = QFontMetrics(dialog->MovesPlot()->font()).height();
            moves = dialog->MovesPlot()->grab().toImage();
            time = dialog->TimePlot()->grab().toImage();
        }));
        game.Choose(CM_STATISTICS);
        QVERIFY(game.script->Done());
        const qreal scale = game.window->devicePixelRatioF();
        QCOMPARE(moves.width(), qRound(moves.deviceIndependentSize().width() * scale));
        QCOMPARE(moves.devicePixelRatio(), scale);
        QCOMPARE(PixelsOutsidePalette(moves), 0);
        QCOMPARE(PixelsOutsidePalette(time), 0);

        // Games: moves 14, par 9; 11, 9; 10, 10; 15, 8. Each game is one bar as tall as its moves,
        // grey up to its par and dark blue above it.
        const QList<Bar> games = PlotBars(titleLine, moves);
        QCOMPARE(games.size(), 4);
        QList<int> movesBars, parBars;
        for (const Bar& bar : games) {
            parBars << bar.heights.value(0xff808080);
            movesBars << parBars.last() + bar.heights.value(0xff000080);
            QCOMPARE(bar.heights.size(), bar.heights.contains(0xff000080) ? 2 : 1);
        }
        QVERIFY(movesBars[3] > movesBars[0] && movesBars[0] > movesBars[1] && movesBars[1] > movesBars[2]);
        QCOMPARE(parBars[0], parBars[1]);
        QVERIFY(parBars[2] > parBars[0] && parBars[0] > parBars[3]);
        QCOMPARE(movesBars[2], parBars[2]);  // 10 moves with a par of 10: no dark blue
        const QList<int> timeBars = BarHeights(time, 0xff008080);
        QCOMPARE(timeBars.size(), 4);
        QVERIFY(timeBars[0] > timeBars[3] && timeBars[3] > timeBars[1] && timeBars[1] > timeBars[2]);
    }

    // A hundred games, one of them a hundred hours long: each game's moves bar is set off from
    // its neighbours by a gap and stands exactly above its time bar. Guards against bars that
    // merge into a grey strip and a scale widened by a long time that shifts one plot's bars.
    void hundredGamesOneAboveTheOther()
    {
        config_->WriteIni(ManyGames(PlottedGames, false, 100 * 3600 * 1000, 1500000));
        TestGame game;
        QImage moves, time;
        int titleLine = 0;
        Seen seen;
        game.script->Then(StatisticsAnswer(seen, [&](TStatisticsDialog* dialog) {
            dialog->show();
            titleLine = QFontMetrics(dialog->MovesPlot()->font()).height();
            moves = dialog->MovesPlot()->grab().toImage();
            time = dialog->TimePlot()->grab().toImage();
        }));
        game.Choose(CM_STATISTICS);
        QVERIFY(game.script->Done());
        const QList<Bar> movesBars = PlotBars(titleLine, moves), timeBars = PlotBars(titleLine, time);
        QCOMPARE(movesBars.size(), PlottedGames);
        QCOMPARE(timeBars.size(), PlottedGames);
        for (int k = 0; k < PlottedGames; ++k) {
            QCOMPARE(movesBars[k].left, timeBars[k].left);
            QCOMPARE(movesBars[k].right, timeBars[k].right);
            QVERIFY2(movesBars[k].right - movesBars[k].left >= 2, "a bar too thin to see");
            QVERIFY(movesBars[k].heights.value(0xff808080) > 0 && movesBars[k].heights.value(0xff000080) > 0);
        }
    }

    // No games, 40 and a full history of 1,000 with three-digit counts and the longest time an
    // entry holds: every text of the window shows whole in its place, and the window, opened
    // over a game at the foot of a 1280 x 1024 screen, lies wholly on that screen. Guards
    // against a line cut off and the buttons beyond the screen's edge.
    void wholeOnTheScreen_data()
    {
        QTest::addColumn<int>("games");
        QTest::newRow("no games") << 0;
        QTest::newRow("40 games") << 40;
        QTest::newRow("1000 games") << HistoryLimit;
    }
    void wholeOnTheScreen()
    {
        QFETCH(int, games);
        config_->WriteIni(ManyGames(games, true, INT32_MAX));
        TestGame game;
        const QRect screen = game.frame->screen()->availableGeometry();
        const QSize pixels = game.frame->screen()->geometry().size() * game.frame->devicePixelRatioF();
        QVERIFY(qAbs(pixels.width() - 1280) <= 1 && qAbs(pixels.height() - 1024) <= 1);
        game.frame->show();
        game.frame->move(screen.right() - game.frame->frameGeometry().width(), screen.bottom() - game.frame->frameGeometry().height());
        QTest::qWait(0);
        QStringList cut;
        QRect placed;
        Seen seen;
        game.script->Then(StatisticsAnswer(seen, [&](TStatisticsDialog* dialog) {
            dialog->show();
            QTest::qWait(20);
            placed = dialog->frameGeometry();
            if (const QString path = qEnvironmentVariable("ZENTU_STATISTICS_PICTURE"); !path.isEmpty())
                dialog->grab().save(path.arg(dialog->devicePixelRatioF()));  // a picture to look at
            for (const QLabel* label : dialog->findChildren<const QLabel*>())
                if (!label->text().isEmpty() && label->heightForWidth(label->width()) > label->height())
                    cut << label->text();
        }));
        game.Choose(CM_STATISTICS);
        QVERIFY(game.script->Done());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" | ")));
        QVERIFY2(screen.contains(placed), qPrintable(QString("%1,%2 %3x%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
    }

private:
    std::unique_ptr<FreshConfig> config_;
};

// The whole test at each scale: 1, whole (2) and fractional (1.5).
int main(int argc, char** argv)
{
    int failures = 0;
    for (const char* scale : {"1", "2", "1.5"}) {
        qputenv("QT_SCALE_FACTOR", scale);
        QApplication app(argc, argv);
        TestHistoryWindow test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures;
}
#include "test_history_window.moc"
