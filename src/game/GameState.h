#pragma once

#include <QString>

// Games finished and games won during the run.
struct Scoreboard
{
    int wins = 0;
    int games = 0;
};

// The time limit of the timed mode and its countdown.
struct TimeLimit
{
    QString limit = QStringLiteral("10");
    int secondsLeft = 0;
    bool running = false;
};
