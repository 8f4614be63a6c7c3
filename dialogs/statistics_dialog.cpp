#include "dialogs/statistics_dialog.h"

#include "records/solve_history.h"
#include "records/time_text.h"
#include "platform/application.h"
#include "platform/help_engine.h"
#include "settings/profile_store.h"
#include "resources/pictures/palette.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

using zentu::ComputeStatistics;
using zentu::PlotGame;
using zentu::PlottedGames;
using zentu::SolveEntry;
using zentu::SolveFigures;
using zentu::SolveStatistics;

namespace {

const QColor MovesColour(classic::Navy), ParColour(classic::Gray), TimeColour(classic::Teal),
    FieldColour(classic::White), TextColour(classic::Black);

const char* const RowNames[TStatisticsDialog::FigureRows] = {
    "Best time", "Median time", "Mean time", "Fewest moves", "Median moves", "Mean moves", "Mean moves over par"};

QString TimeOf(double milliseconds) { return TimeToText(int32_t(std::lround(milliseconds))); }

// A count as it is, a half as ".5", anything else to one decimal.
QString MovesOf(double moves)
{
    return moves == std::floor(moves) ? QString::number(int64_t(moves)) : QString::number(moves, 'f', 1);
}

QString OverParOf(double overPar)
{
    return (overPar > 0 ? QStringLiteral("+") : QString()) + QString::number(overPar, 'f', 1);
}

QString GamesOf(int count) { return QString::number(count) + (count == 1 ? " game" : " games"); }

// A best with the date of the game that set it: "00:01:23 on 12/21/2026".
QString BestOf(const QString& value, const std::string& when)
{
    return value + " on " + DateToText(QDate::fromString(QString::fromStdString(when.substr(0, 10)), Qt::ISODate));
}

// The widest scale text a time plot can need, the longest time an entry holds: both plots give
// their scale this width, so that whatever the times, each game's bars stand one above the other.
int ScaleWidth(const QFontMetrics& metrics) { return metrics.horizontalAdvance(TimeToText(INT32_MAX)) + 6; }

}  // namespace

// --- The plots ---------------------------------------------------------------------------

namespace {
// A plot is a text to readers, its summary: read with the window's other texts when it opens
// and in a reader's review of the window.
QAccessibleInterface* PlotAccessible(const QString& className, QObject* object)
{
    return className == QLatin1String("TStatisticsPlot") && object && object->isWidgetType()
               ? new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText)
               : nullptr;
}
}  // namespace

TStatisticsPlot::TStatisticsPlot(Kind kind, QWidget* parent) : QWidget(parent), Kind_(kind)
{
    static const bool installed = (QAccessible::installFactory(PlotAccessible), true);
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
    // Text in the classic manner, without blended edges: the plot holds only the classic colours.
    QFont text = font();
    text.setStyleStrategy(QFont::NoAntialias);
    setFont(text);
}

void TStatisticsPlot::SetGames(const std::vector<PlotGame>& games)
{
    Games_ = games;
    QString summary;
    if (games.empty()) {
        summary = Kind_ == Kind::MovesAndPar ? "Moves beside par: no games of yours to show yet."
                                             : "Time: no games of yours to show yet.";
    } else {
        const auto [fewest, most] = std::minmax_element(games.begin(), games.end(),
                                                        [](const PlotGame& a, const PlotGame& b) { return a.moves < b.moves; });
        const auto [fastest, slowest] = std::minmax_element(
            games.begin(), games.end(), [](const PlotGame& a, const PlotGame& b) { return a.elapsed < b.elapsed; });
        const PlotGame& last = games.back();
        const QString count = "your last " + GamesOf(int(games.size()));
        summary = Kind_ == Kind::MovesAndPar
                      ? QString("Moves beside par of %1: from %2 to %3 moves; the last game %4 moves with par %5.")
                            .arg(count).arg(fewest->moves).arg(most->moves).arg(last.moves).arg(last.par)
                      : QString("Time of %1: from %2 to %3; the last game %4.")
                            .arg(count, TimeToText(fastest->elapsed), TimeToText(slowest->elapsed), TimeToText(last.elapsed));
    }
    setAccessibleName(summary);
    update();
}

void TStatisticsPlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), FieldColour);
    p.setPen(TextColour);
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    const bool moves = Kind_ == Kind::MovesAndPar;
    const int n = int(Games_.size());

    const QString title = moves ? "Moves beside par" : "Time";
    p.drawText(QRect(4, 1, width() - 8, line), Qt::AlignLeft | Qt::AlignVCenter,
               n ? title + ", your last " + GamesOf(n) : title);
    if (!n) {
        p.drawText(rect().adjusted(0, line, 0, 0), Qt::AlignCenter, "No games of yours to show yet");
        return;
    }

    // The legend of the moves plot, at the right of the title line.
    const qreal dpr = devicePixelRatioF();
    const int swatch = line / 2;
    auto legend = [&](int right, const QColor& colour, const QString& text) {
        const int textWidth = metrics.horizontalAdvance(text);
        p.drawText(QRect(right - textWidth, 1, textWidth, line), Qt::AlignRight | Qt::AlignVCenter, text);
        p.fillRect(QRect(right - textWidth - swatch - 3, 1 + (line - swatch) / 2, swatch, swatch), colour);
        return right - textWidth - swatch - 12;
    };
    if (moves) legend(legend(width() - 4, MovesColour, "over par"), ParColour, "par");

    // The scale: the largest value at the top, 0 at the bottom, in a column as wide in both plots.
    int highest = 1;
    for (const PlotGame& game : Games_) highest = std::max({highest, moves ? std::max(game.moves, game.par) : int(game.elapsed)});
    const QString top = moves ? QString::number(highest) : TimeToText(highest), bottom = moves ? "0" : "00:00:00";
    const int scaleWidth = ScaleWidth(metrics);
    const QRect chart(scaleWidth + 2, line + 3, width() - scaleWidth - 6, height() - line - 6);
    p.drawText(QRect(0, chart.top() - 2, scaleWidth, line), Qt::AlignRight | Qt::AlignTop, top);
    p.drawText(QRect(0, chart.bottom() - line + 2, scaleWidth, line), Qt::AlignRight | Qt::AlignBottom, bottom);

    // The bars, on whole device pixels: the chart's width shared out among the games (at least
    // ten shares, so that a short history does not draw wide blocks), each game's share a whole
    // number of device pixels with a gap at its right, so that neighbouring games never merge.
    // A game of the moves plot is one bar as tall as its moves, grey up to its par and dark blue
    // for the moves over par: as wide as the time bar below it at any count of games.
    p.save();
    p.scale(1 / dpr, 1 / dpr);
    const int left = int(std::lround(chart.left() * dpr)), right = int(std::lround((chart.right() + 1) * dpr));
    const int topPx = int(std::lround(chart.top() * dpr)), base = int(std::lround((chart.bottom() + 1) * dpr));
    const int shares = std::max(n, PlottedGames / 10);
    auto bar = [&](int x, int w, int value, const QColor& colour) {
        const int h = int(std::lround(double(base - topPx) * value / highest));
        if (w > 0 && h > 0) p.fillRect(QRect(x, base - h, w, h), colour);
    };
    for (int k = 0; k < n; ++k) {
        const int x = left + k * (right - left) / shares, slot = left + (k + 1) * (right - left) / shares - x;
        const int w = slot - (slot >= 2 ? std::max(1, slot / 5) : 0);
        if (moves) {
            bar(x, w, Games_[k].moves, MovesColour);
            bar(x, w, std::min(Games_[k].par, Games_[k].moves), ParColour);
        } else {
            bar(x, w, Games_[k].elapsed, TimeColour);
        }
    }
    p.fillRect(QRect(left, base, right - left, std::max(1, int(dpr))), TextColour);  // the base line
    p.restore();
}

// --- The window --------------------------------------------------------------------------

TStatisticsDialog::TStatisticsDialog(QWidget* parent, const QString& helpFile)
    : TDialog(parent, "STATISTICS"), HelpFile(helpFile)
{
    OnCommand(ClearHistoryId, [this] { CMClearHistory(); });
    OnCommand(HelpId, [this] { WinHelp(this, HelpFile, HELP_KEY, "Statistics"); });
}

void TStatisticsDialog::SetupWindow()
{
    // A text button with the raised face of the program's picture buttons.
    if (QWidget* clear = Control(ClearHistoryId))
        clear->setStyleSheet("QPushButton { color: black; background: #c0c0c0; font-weight: bold; border-style: solid;"
                             " border-width: 2px; border-color: white #808080 #808080 white; }"
                             "QPushButton:pressed { border-color: #808080 white white #808080; }"
                             "QPushButton:focus { border-color: black; }"
                             "QPushButton:disabled { color: #808080; }");
    // Each plot lies inside its recessed panel.
    for (int id : {MovesPlotId, TimePlotId}) {
        QWidget* panel = Control(id);
        if (!panel) continue;
        auto* plot = new TStatisticsPlot(id == MovesPlotId ? TStatisticsPlot::Kind::MovesAndPar : TStatisticsPlot::Kind::Time, this);
        plot->setGeometry(panel->geometry().adjusted(2, 2, -2, -2));
        (id == MovesPlotId ? MovesPlot_ : TimePlot_) = plot;
    }
    ShowHistory();
}

void TStatisticsDialog::ShowHistory()
{
    TProfileStore store(TProfileStore::DefaultPath());
    const std::optional<std::vector<SolveEntry>> history = ReadHistory(store);
    const SolveStatistics stats = ComputeStatistics(history ? *history : std::vector<SolveEntry>());
    // Games solved after a hint are the player's, but helped: counted beside the player's own.
    const QString hints = stats.hintSolves ? ", with hints: " + GamesOf(stats.hintSolves) : QString();
    SetControlText(SolvedId, !history ? "The history cannot be read: " + store.ErrorString() + "."
                             : stats.TotalSolves()
                                 ? QString("Solved: %1 in all, %2 by you%3.").arg(GamesOf(stats.TotalSolves())).arg(stats.playerSolves).arg(hints)
                                 : QString("No games solved yet."));
    const int bySolver = stats.autosolverSolves + stats.optimalSolves;
    SetControlText(SolverSolvedId, QString("Solved with a solver: %1 (Autosolver %2, Optimal Solve %3).")
                                       .arg(GamesOf(bySolver)).arg(stats.autosolverSolves).arg(stats.optimalSolves));
    ShowFigures(AllGamesId, "all games", stats.all);
    ShowFigures(RecentGamesId, "last 10", stats.recent);
    if (MovesPlot_) MovesPlot_->SetGames(stats.plot);
    if (TimePlot_) TimePlot_->SetGames(stats.plot);
    if (QWidget* clear = Control(ClearHistoryId)) clear->setEnabled(stats.playerSolves + bySolver + stats.hintSolves > 0);
}

void TStatisticsDialog::ShowFigures(int firstId, const QString& column, const SolveFigures& figures)
{
    const QString values[FigureRows] = {
        BestOf(TimeOf(figures.bestTime), figures.bestTimeWhen), TimeOf(figures.medianTime),   TimeOf(figures.meanTime),
        BestOf(MovesOf(figures.bestMoves), figures.bestMovesWhen), MovesOf(figures.medianMoves), MovesOf(figures.meanMoves),
        OverParOf(figures.meanOverPar)};
    for (int row = 0; row < FigureRows; ++row) {
        const QString value = figures.games ? values[row] : QStringLiteral("-");
        SetControlText(firstId + row, value);
        if (QWidget* label = Control(firstId + row))
            label->setAccessibleName(QString("%1, %2: %3").arg(RowNames[row], column, figures.games ? value : "none"));
    }
}

void TStatisticsDialog::CMClearHistory()
{
    if (TApplication::Instance()->MessageBox(this,
                                             "Every solved game will be removed from the statistics, and with "
                                             "them every line of the [History] section of the settings file, "
                                             "lines written there by hand too.\r\r"
                                             "Do you want to clear the history?",
                                             "Clear History", MessageStyle::YesNoQuestion) != IDYES)
        return;
    TProfileStore store(TProfileStore::DefaultPath());
    if (!ClearHistory(store))
        TApplication::Instance()->MessageBox(this, "The history could not be cleared in " + store.FilePath() + ":\r" +
                                                       store.ErrorString() + ".",
                                             "Clear History", MessageStyle::OkWarning);
    ShowHistory();
}

void TStatisticsDialog::showEvent(QShowEvent* event)
{
    TDialog::showEvent(event);
    // After the placement beside the game (queued by the show), the whole window, buttons
    // included, is brought onto the screen the game is on.
    if (!event->spontaneous()) QMetaObject::invokeMethod(this, [this] { KeepOnScreen(); }, Qt::QueuedConnection);
}

void TStatisticsDialog::KeepOnScreen()
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : this;
    const QScreen* screen = owner->screen() ? owner->screen() : this->screen();
    if (!screen || !isVisible()) return;
    const QRect area = screen->availableGeometry(), frame = frameGeometry();
    const int x = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width() + 1));
    const int y = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1));
    if (x != frame.left() || y != frame.top()) move(pos() + QPoint(x - frame.left(), y - frame.top()));
}
