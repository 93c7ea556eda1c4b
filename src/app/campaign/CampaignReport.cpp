/*
 * Boils the races of all seeds down to table rows, judges the balance goals and prints both as
 * Markdown. The constructor builds the rows once, each by a pass over all races; Goals reads those
 * rows together with the races themselves and is worked out anew on each call. RaceCountEarning
 * follows the money of one seed at a time and feeds the two earning goals. Attempts that were lost
 * count only as losses, and races a run stopped in only as unfinished, so places and times come
 * from finished races alone.
 */
#include "app/campaign/CampaignReport.h"

#include "race/GameConstants.h"
#include "race/LevelProgression.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <utility>

namespace {

double RealSeconds(double gameSeconds) { return gameSeconds / static_cast<double>(kRaceTimeScale); }

// `format` has to use floating-point conversions only, three at most, as doubles are all that is
// passed; unused ones are ignored. Text beyond 127 bytes is cut off.
std::string Format(const char* format, double a, double b = 0.0, double c = 0.0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// A custom `format` gets the median first, then the 10th and the 90th percentile. A dash stands
// for no samples.
std::string Spread(const SampleSummary& s, const char* format = "%.1f (%.1f–%.1f)") {
    return s.empty() ? "–" : Format(format, s.median, s.p10, s.p90);
}

// 1 of 4 gives "25%". The dash for an empty whole also keeps the division from meeting a zero.
std::string Share(int part, int whole) {
    if (whole <= 0) return "–";
    return Format("%.0f%%", 100.0 * part / whole);
}

// With an odd field the middle place does not count: of 5 cars places 1 and 2 pass (4 <= 5) and
// place 3 does not (6 > 5); of 6 cars places 1 to 3 pass.
bool TopHalf(const CampaignRace& race) { return race.finished && race.place * 2 <= race.cars; }

}  // namespace

// MakeRow reads both members, so they must be set before the loop builds the rows.
CampaignReport::CampaignReport(std::vector<CampaignRace> races, Settings settings)
    : races_(std::move(races)), settings_(std::move(settings)) {
    // A race of the first pass plays the level of its own number.
    for (int count = 1; count <= settings_.levels; ++count) {
        // Each race count gets exactly one row, keyed by level or by count; the other key is 0,
        // which is how InRow and the tables tell the two kinds apart.
        if (LevelProgression::InOrder(count))
            byLevel_.push_back(MakeRow(count, 0));
        else
            byLvlCount_.push_back(MakeRow(0, count));
    }
}

// A row by level takes only races of the first pass, so a level that comes up again later is
// counted in the row of its race count instead. A row by count takes any level.
bool CampaignReport::InRow(const CampaignRace& race, int level, int lvlCount) const {
    if (lvlCount > 0) return race.lvlCount == lvlCount;
    return LevelProgression::InOrder(race.lvlCount) && race.level == level;
}

// One of `level` and `lvlCount` is above 0 and the other is 0. The samples are collected per
// figure, as a finished race may lack a winner's time or the money, so their sizes can be smaller
// than `races`.
CampaignReport::Row CampaignReport::MakeRow(int level, int lvlCount) const {
    Row row;
    row.level = level;
    row.lvlCount = lvlCount;
    row.expected = static_cast<int>(settings_.seeds.size());
    std::vector<double> place, winner, player, respawns, money;
    for (const CampaignRace& race : races_) {
        if (!InRow(race, level, lvlCount)) continue;
        if (race.lost) {
            ++row.losses;
            continue;
        }
        // Neither lost nor finished: the run stopped in this race.
        if (!race.finished) {
            ++row.unfinished;
            continue;
        }
        ++row.races;
        place.push_back(race.place);
        if (race.place == 1) ++row.wins;
        if (TopHalf(race)) ++row.topHalf;
        if (race.winnerTime) winner.push_back(RealSeconds(*race.winnerTime));
        if (race.time) player.push_back(RealSeconds(*race.time));
        respawns.push_back(race.respawns);
        if (race.moneyAfter) money.push_back(*race.moneyAfter);
    }
    // With 10 seeds and 8 finished races, 2 are missing. The floor of 0 matters when a row holds
    // more finished races than there are seeds.
    row.missing = std::max(row.expected - row.races, 0);
    row.place = SampleSummary::Of(std::move(place));
    row.winnerSeconds = SampleSummary::Of(std::move(winner));
    row.playerSeconds = SampleSummary::Of(std::move(player));
    row.respawns = SampleSummary::Of(std::move(respawns));
    row.moneyAfter = SampleSummary::Of(std::move(money));
    return row;
}

// Adds up what each race brought in, from its start to the opening of the garage after it, so
// money spent in between does not lower the total. Going from 100 to 400 and, after shopping, from
// 50 to 250 makes 300 + 200 = 500 earned. The races of a seed must stand in the order they were
// played.
std::vector<std::optional<int>> CampaignReport::RaceCountEarning(int price) const {
    std::vector<std::optional<int>> reached;
    for (uint64_t seed : settings_.seeds) {
        long long earned = 0;
        std::optional<int> at;
        for (const CampaignRace& race : races_) {
            // A race without both money figures adds nothing and cannot be the one that reaches
            // the price.
            if (race.seed != seed || !race.moneyBefore || !race.moneyAfter) continue;
            earned += *race.moneyAfter - *race.moneyBefore;
            // What a lost attempt earned still counts, but the price is only taken as reached at a
            // race that was not lost.
            if (!race.lost && earned >= price) {
                at = race.lvlCount;
                break;
            }
        }
        reached.push_back(at);
    }
    return reached;
}

// Gathers totals over the races first, then adds the goals one by one. In each goal `measured` is
// the text shown, and the last two values decide the verdict, where unmeasured overrides met.
std::vector<CampaignReport::Goal> CampaignReport::Goals() const {
    std::vector<Goal> goals;
    std::vector<double> winner;
    int inRange = 0;
    int counted = 0, top = 0, laterRaces = 0, wins = 0, midRaces = 0, unfinished = 0, missing = 0;
    for (const CampaignRace& race : races_) {
        if (race.lost) continue;
        if (!race.finished) {
            ++unfinished;
            continue;
        }
        ++counted;
        if (race.winnerTime) {
            const double s = RealSeconds(*race.winnerTime);
            winner.push_back(s);
            // Both limits belong to the range.
            if (s >= kWinnerSecondsLow && s <= kWinnerSecondsHigh) ++inRange;
        }
        if (race.lvlCount >= 3) {
            ++laterRaces;
            if (TopHalf(race)) ++top;
        }
        // The lower end is the 5 here; the upper end is wherever the first pass stops.
        if (race.lvlCount >= 5 && LevelProgression::InOrder(race.lvlCount)) {
            ++midRaces;
            if (race.finished && race.place == 1) ++wins;
        }
    }
    const SampleSummary w = SampleSummary::Of(winner);
    // A single winner's time out of range is enough to miss this goal, and so is having no times
    // at all.
    goals.push_back({"every race lasts 40–120 s of real time for the winner",
                     w.empty() ? "no finished race"
                               : Format("%.1f–%.1f s, median %.1f s", w.min, w.max, w.median) + "; " +
                                     Share(inRange, static_cast<int>(w.count)) + " of races in range",
                     !w.empty() && inRange == static_cast<int>(w.count)});

    // The verdict goes by rows, not by the overall share: a row passes with 3 of 6 races in the
    // top half (6 >= 6) and fails with 2 of 5 (4 < 5). Rows without a finished race are left out.
    int rowsTop = 0, rowsFrom3 = 0;
    for (const std::vector<Row>* rows : {&byLevel_, &byLvlCount_})
        for (const Row& row : *rows) {
            if (std::max(row.level, row.lvlCount) < 3 || row.place.empty()) continue;
            ++rowsFrom3;
            if (row.topHalf * 2 >= row.races) ++rowsTop;
        }
    goals.push_back({"the player places in the top half from level 3 on",
                     Share(top, laterRaces) + " of races from level 3 on; " + std::to_string(rowsTop) + " of " +
                         std::to_string(rowsFrom3) + " levels with at least half their races in the top half",
                     laterRaces > 0 && rowsTop == rowsFrom3, laterRaces == 0});
    // Compares whole numbers to avoid rounding: 3 wins of 12 races meet the quarter (12 >= 12), 3
    // of 13 do not (12 < 13).
    goals.push_back({"the player wins at least a quarter of the races of levels 5–15",
                     Share(wins, midRaces) + " (" + std::to_string(wins) + " of " + std::to_string(midRaces) + ")",
                     midRaces > 0 && wins * 4 >= midRaces, midRaces == 0});

    // A race the run stopped in is normally among the missing too, as its seed has no finished
    // race in that row; `unfinished` splits those off in the text.
    for (const std::vector<Row>* rows : {&byLevel_, &byLvlCount_})
        for (const Row& row : *rows) missing += row.missing;
    goals.push_back({"the player finishes every race",
                     std::to_string(missing) + " races of the seeds not finished: " + std::to_string(unfinished) +
                         " stopped in the race, the rest never run",
                     counted > 0 && unfinished == 0 && missing == 0});

    goals.push_back({"no car is stuck in any run",
                     std::to_string(unfinished) + " races ran out of time before the player's car was over the line",
                     counted > 0 && unfinished == 0});

    // Points into the row vectors, which stay unchanged here. On equal shares the earlier row is
    // kept, and a row without attempts has a share of 0.
    const Row* worst = nullptr;
    auto lossShare = [](const Row& row) {
        const int attempts = row.races + row.losses;
        return attempts > 0 ? static_cast<double>(row.losses) / attempts : 0.0;
    };
    for (const std::vector<Row>* rows : {&byLevel_, &byLvlCount_})
        for (const Row& row : *rows)
            if (!worst || lossShare(row) > lossShare(*worst)) worst = &row;
    std::string worstText = "no races";
    if (worst) {
        const std::string where =
            worst->level > 0 ? "level " + std::to_string(worst->level) : "race " + std::to_string(worst->lvlCount);
        worstText = "worst: " + where + ", " + std::to_string(worst->losses) + " lost of " +
                    std::to_string(worst->races + worst->losses) + " attempts";
    }
    // The limit itself passes: 1 lost and 19 finished make 1 / 20 = 0.05.
    goals.push_back({"no level loses more than 1 race in 20 to something other than the other cars", worstText,
                     worst && lossShare(*worst) <= 0.05});

    // Met when every seed earned the price and the median race count lies within `low` to `high`,
    // both included.
    auto earningGoal = [&](const std::string& name, int price, int low, int high) {
        std::vector<double> at;
        int never = 0;
        for (const std::optional<int>& count : RaceCountEarning(price)) {
            if (count) at.push_back(*count);
            else ++never;
        }
        const SampleSummary s = SampleSummary::Of(at);
        std::string measured = s.empty() ? "never" : Format("by level %.0f (10%%: %.0f, 90%%: %.0f)", s.median, s.p10, s.p90);
        measured += "; price " + std::to_string(price);
        if (never > 0) measured += "; " + std::to_string(never) + " seeds never earned it";
        // A seed that has not earned it yet by a campaign's end that comes before `high` is no verdict.
        const bool tooShort = never > 0 && settings_.levels < high;
        goals.push_back({name, measured, !s.empty() && never == 0 && s.median >= low && s.median <= high, tooShort});
    };
    earningGoal("the money earned buys the second car of the catalogue by level 5–8", settings_.secondCarPrice, 5, 8);
    earningGoal("the money earned buys every upgrade of the first car by level 10–12", settings_.firstCarUpgradesPrice,
                10, 12);
    return goals;
}

void CampaignReport::WriteMarkdown(std::ostream& out, const std::vector<std::string>& problems) const {
    out << "# Campaign report\n\n";
    std::string seeds = "none";
    if (!settings_.seeds.empty())
        seeds = std::to_string(settings_.seeds.front()) + "–" + std::to_string(settings_.seeds.back()) + " (" +
                std::to_string(settings_.seeds.size()) + " seeds)";
    out << "Levels per seed: " << settings_.levels << "; seeds " << seeds << "; garage policy "
        << settings_.garagePolicy << ". Times are real seconds (game seconds / " << kRaceTimeScale
        << "); spreads are the 10th–90th percentiles.\n\n";

    out << "## Balance goals\n\n| goal | measured | verdict |\n| --- | --- | --- |\n";
    for (const Goal& goal : Goals()) out << "| " << goal.name << " | " << goal.measured << " | " << goal.Verdict() << " |\n";

    // Writes nothing for an empty set of rows, as when the campaign ends within the first pass.
    // The cells below must keep the order of the header's columns.
    auto table = [&](const std::vector<Row>& rows, const char* heading, const char* key) {
        if (rows.empty()) return;
        out << "\n## " << heading << "\n\n| " << key
            << " | races | missing | place | wins | top half | winner s | player s | respawns | losses | money after |\n"
            << "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n";
        for (const Row& row : rows) {
            // The larger of the two keys is the one in use, since the other is 0.
            out << "| " << std::max(row.level, row.lvlCount) << " | " << row.races << " | " << row.missing << " | "
                << Spread(row.place, "%.1f (%.0f–%.0f)") << " | " << Share(row.wins, row.races) << " | "
                << Share(row.topHalf, row.races) << " | " << Spread(row.winnerSeconds) << " | "
                << Spread(row.playerSeconds) << " | " << (row.respawns.empty() ? "–" : Format("%.2f", row.respawns.mean))
                << " | " << row.losses << " | " << Spread(row.moneyAfter, "%.0f (%.0f–%.0f)") << " |\n";
        }
    };
    table(byLevel_, "By level (the first pass, levels in order)", "level");
    table(byLvlCount_, "By race count (after the first pass, levels at random)", "lvlCount");
    out << "\nplace: the player's, median (spread); wins and top half: share of the counted races; respawns: mean "
           "per race; losses: attempts lost to the level-failed screen (raced again); money after: the garage "
           "money when the garage opened.\n";

    if (!problems.empty()) {
        out << "\n## Problems\n\n";
        for (const std::string& problem : problems) out << "- " << problem << "\n";
    }
}
