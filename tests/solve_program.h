#pragma once
// The zentu-solve program as built, run as a process, and the check of one of its answer lines
// by the game's own rule.

#include "puzzle/position.h"
#include "puzzle/wheel_rule.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

struct Run {
    int status = -1;
    QStringList out;
    QStringList err;
    QByteArray errBytes;
};

inline Run Finish(QProcess& process, const QByteArray& input)
{
    process.write(input);
    process.closeWriteChannel();
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.errBytes = process.readAllStandardError();
    run.err = QString::fromUtf8(run.errBytes).split('\n', Qt::SkipEmptyParts);
    return run;
}

inline Run Solve(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(ZENTU_SOLVE_PROGRAM), arguments);
    return Finish(process, input);
}

// The program started by the shell with `redirection` (">&-", "</", ...), as a player types it.
inline Run SolveRedirected(const QString& redirection, const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), "exec \"$0\" \"$@\" " + redirection,
                                                          QStringLiteral(ZENTU_SOLVE_PROGRAM)} + arguments);
    return Finish(process, {});
}

// What is wrong with the answer line for `position`: its letters, its par against its words,
// the form of each word, and whether its moves, played by the real rule, solve the position.
inline QString AnswerFault(const QString& line, const QString& position)
{
    static const QRegularExpression form(QStringLiteral("^([A-L]{18}) (\\d+)((?: [UD]{4}[1379]\\+(?:[1-9]|1[01]))*)$"));
    const QRegularExpressionMatch match = form.match(line);
    if (!match.hasMatch())
        return "not an answer: " + line;
    if (match.captured(1) != position.left(18))
        return "answers another position: " + line;
    const QStringList words = match.captured(3).split(' ', Qt::SkipEmptyParts);
    if (match.captured(2).toInt() != words.size())
        return "par and moves differ: " + line;

    zentu::PositionHands hands{};
    if (!zentu::ParsePosition(position.toStdString(), hands))
        return "bad test position " + position;
    // Each word played by the game's own rule: the rotations its pins make, each hand turned as
    // the game turns it.
    for (const QString& word : words) {
        const zentu::PinStates pins{word[0] == 'U', word[1] == 'U', word[2] == 'U', word[3] == 'U'};
        const int digit = word[4].digitValue();
        const int i = digit == 7 || digit == 1 ? -1 : 1;
        const int j = digit >= 7 ? -1 : 1;
        for (const zentu::Rotation& r : zentu::WheelTurnRotations(i, j, pins)) {
            auto& dial = hands[size_t(zentu::DialIndex(r.col, r.row))];
            const zentu::DialHands turned = zentu::RotatedHands(zentu::IsCorner(r.col, r.row), {dial[0], dial[1]}, r.face, word.mid(6).toInt());
            dial = {turned.upper, turned.lower};
        }
    }
    if (hands != zentu::PositionHands{})
        return "does not solve its position: " + line;
    return {};
}
