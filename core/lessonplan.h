// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/compare.h"
#include "core/experiment.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// A lesson plan for one ready-made experiment on one seed, to print on one page: the
// question, what the class does, a table for the pupils to fill, and what the best routes
// do on these very meadows and on the meadows after them. The texts are written here once;
// the desktop and the page only lay them out.

struct LessonCondition
{
    std::string label; // "A: rich plentiful"
    std::string fieldCode;
    std::string settings; // what differs from the standard rules
};

// The prediction as a small table: one row per measure, the best route of each condition's
// own meadow, then the mean over the prediction's meadows.
struct LessonFigure
{
    std::string measure; // in the pupils' words
    std::array<std::string, 4> values; // A's meadow, B's meadow, A's mean, B's mean
};

struct LessonPlan
{
    std::string title;
    std::string subtitle;
    std::string question;
    std::string idea;
    std::array<LessonCondition, 2> conditions;
    std::vector<std::string> steps;
    std::string guess;
    std::vector<std::string> tableColumns;
    int tableRows = 0;
    std::string expectedHeading;
    std::array<std::string, 4> figureColumns;
    std::vector<LessonFigure> figures;
    std::string expected; // the prediction in one or two sentences
    std::string why;
    std::vector<std::string> talk;
    std::string sources;
};

// The plan of the index-th ready-made experiment on the seed. firstRoutes and secondRoutes
// are the measures of the best routes of each condition's PredictionSample in order, the
// first being the meadow of the seed itself; either may be empty while nothing is solved,
// and the figures then stay empty.
LessonPlan LessonPlanOf(int experiment, uint32_t seed, const std::vector<Measures> &firstRoutes,
                        const std::vector<Measures> &secondRoutes, std::string_view decimalSeparator);

// The plan as plain text, one line per part and a line per table row (cells joined by tabs),
// for tests and for copying.
std::string LessonPlanText(const LessonPlan &plan);
