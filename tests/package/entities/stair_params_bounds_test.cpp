// Whatever a person types into a stair's fields, the stair made from what its values took is one that a file reopens:
// a value is either refused, leaving the stair as it was, or kept within the bounds that loading checks.
#include <functional>
#include <string>

#include "host/db/fields.h"
#include "package/entities/stairs/corner_stairs.h"
#include "package/entities/stairs/cross_stairs.h"
#include "package/entities/stairs/escalator.h"
#include "package/entities/stairs/split_stairs.h"
#include "support/editor_fixture.h"

namespace {

// What a field's text can give: reading a number never gives an infinity or no number at all.
const double kTyped[] = {0, -10, 0.0005, 1e12, 1e308, -1e308};

// Each field of a kind as its dialog hands the typed number over.
template <class Params>
using Field = std::pair<const char*, std::function<StairRefusal(Params&, double)>>;

// An escalator's dialog takes a width of 0, and any rise and gap, and leaves it to OK to say that no escalator is made
// of them: `alwaysValid` is false for it.
template <class Stair, class Params>
void ExpectReopens(const char* kind, const std::vector<Field<Params>>& fields, const Params& made,
                   bool alwaysValid = true) {
    // The baseline is a stair that has already been set from `made`, not one fresh from its
    // constructor. `made` may differ from the defaults, as with a moving walk or a corner stair of
    // four flights, and a refused number must lead back to exactly this state.
    Stair before;
    before.Set(made);
    const std::string unchanged = ToJson(before);
    // One field and one number are tried at a time. A kind with 12 fields and the 6 typed numbers
    // gives 72 stairs, and the message built below names the pair that failed.
    for (const auto& [name, take] : fields)
        for (const double typed : kTyped) {
            // A fresh copy for each number keeps the tries apart. If `params` lived outside the
            // loop, a width taken at one number would change the bounds that the next number
            // meets, and a refusal could no longer be compared with `unchanged`.
            Params params = made;
            // A refusal is an optional text: holding one means that the number was turned down,
            // whatever the wording. An empty one means that it was taken, perhaps after being
            // brought within bounds, so the stored value need not equal `typed`.
            const bool refused = take(params, typed).has_value();
            Stair stair;
            // The parameters are set even after a refusal. That is how a take that changed
            // something before turning the number down shows up.
            stair.Set(params);
            const std::string what = std::string(kind) + " " + name + " " + std::to_string(typed);
            // Only a refusal promises an unchanged stair. A number that was taken may have moved
            // other values along with its own, so nothing is compared for it here.
            if (refused) {
                EXPECT_EQ(ToJson(stair), unchanged) << what;
            }
            // What its dialog's OK lets through is read back.
            EXPECT_TRUE(!stair.IsValid() || !HoldsRefusedValue(stair)) << what;
            // The check above passes for a stair that is not valid, so on its own it would accept
            // a kind that turned invalid at any number. For kinds that promise a valid stair after
            // each take, this closes that gap: both checks together mean valid and readable.
            if (alwaysValid) {
                EXPECT_TRUE(stair.IsValid()) << what;
            }
        }
}

}  // namespace

// Runs the same check over the kinds of stair. Each call lists a kind's fields as small functions
// that hand a number to one `Take` method, so a field is covered only if it has an entry here; a
// new `Take` method needs one of its own.
TEST(StairParams, NoTypedNumberMakesAStairThatAFileRefuses) {
    using P = ParallelStairParams;
    // Twelve fields, so 72 stairs. `TakeHeight` is given the text to refuse with; the check only
    // asks whether there was a refusal, so the wording passed here does not affect the result.
    ExpectReopens<TDbParallelStair, P>("parallel",
                                       {{"height", [](P& p, double v) { return p.TakeHeight(v, L"楼梯高度不正确"); }},
                                        {"step height", [](P& p, double v) { return p.TakeStepHeight(v); }},
                                        {"stairwell", [](P& p, double v) { return p.TakeStairwell(v); }},
                                        {"side", [](P& p, double v) { return p.TakeSideWidth(v); }},
                                        {"middle", [](P& p, double v) { return p.TakeMiddleWidth(v); }},
                                        {"tread", [](P& p, double v) { return p.TakeStepWidth(v); }},
                                        {"landing", [](P& p, double v) { return p.TakeLanding(v); }},
                                        {"rail height", [](P& p, double v) { return p.TakeRailHeight(v); }},
                                        {"rail width", [](P& p, double v) { return p.TakeRailWidth(v); }},
                                        {"rail to side", [](P& p, double v) { return p.TakeRailToSide(v); }},
                                        {"extension", [](P& p, double v) { return p.TakeRailExtension(v); }},
                                        {"extension mid", [](P& p, double v) { return p.TakeRailExtensionMid(v); }}},
                                       P());
    using C = CornerSplitStairParams;
    // This list has no height or step height, so the rise stays at its default while the widths,
    // landings, tread and rail are tried: 10 fields, 60 stairs.
    ExpectReopens<TDbCornerStair, C>("corner split",
                                     {{"side", [](C& p, double v) { return p.TakeSideWidth(v); }},
                                      {"middle", [](C& p, double v) { return p.TakeMiddleWidth(v); }},
                                      {"landing width", [](C& p, double v) { return p.TakeLandingWidth(v); }},
                                      {"landing length", [](C& p, double v) { return p.TakeLandingLength(v); }},
                                      {"tread", [](C& p, double v) { return p.TakeStepWidth(v); }},
                                      {"rail height", [](C& p, double v) { return p.TakeRailHeight(v); }},
                                      {"rail width", [](C& p, double v) { return p.TakeRailWidth(v); }},
                                      {"rail to side", [](C& p, double v) { return p.TakeRailToSide(v); }},
                                      {"extension", [](C& p, double v) { return p.TakeRailExtension(v); }},
                                      {"extension mid", [](C& p, double v) { return p.TakeRailExtensionMid(v); }}},
                                     C());
    using D = DoubleMulStairParams;
    // The side and the middle landings are listed apart, each with a width and a length, because
    // each has a `Take` method of its own. With the second runs' width that makes 15 fields and 90
    // stairs.
    ExpectReopens<TDbDoubleMulStair, D>(
        "three-run",
        {{"height", [](D& p, double v) { return p.TakeHeight(v, L"楼梯高度不正确"); }},
         {"step height", [](D& p, double v) { return p.TakeStepHeight(v); }},
         {"side", [](D& p, double v) { return p.TakeSideWidth(v); }},
         {"middle", [](D& p, double v) { return p.TakeMiddleWidth(v); }},
         {"second", [](D& p, double v) { return p.TakeSecondWidth(v); }},
         {"side landing width", [](D& p, double v) { return p.TakeSideLandingWidth(v); }},
         {"side landing length", [](D& p, double v) { return p.TakeSideLandingLength(v); }},
         {"mid landing width", [](D& p, double v) { return p.TakeMidLandingWidth(v); }},
         {"mid landing length", [](D& p, double v) { return p.TakeMidLandingLength(v); }},
         {"tread", [](D& p, double v) { return p.TakeStepWidth(v); }},
         {"rail height", [](D& p, double v) { return p.TakeRailHeight(v); }},
         {"rail width", [](D& p, double v) { return p.TakeRailWidth(v); }},
         {"rail to side", [](D& p, double v) { return p.TakeRailToSide(v); }},
         {"extension", [](D& p, double v) { return p.TakeRailExtension(v); }},
         {"extension side", [](D& p, double v) { return p.TakeRailExtensionSide(v); }}},
        D());
    using X = CrossStairParams;
    // The section entry takes a riser to cut at, not a length, yet it gets the same six numbers.
    // Whether 0.0005 or 1e12 is refused or brought to a riser does not matter here, as long as the
    // stair stays valid and readable.
    ExpectReopens<TDbCrossStair, X>("crossing",
                                    {{"height", [](X& p, double v) { return p.TakeHeight(v); }},
                                     {"step height", [](X& p, double v) { return p.TakeStepHeight(v); }},
                                     {"section", [](X& p, double v) { return p.TakeSectionStep(v); }},
                                     {"stairwell", [](X& p, double v) { return p.TakeStairwell(v); }},
                                     {"width", [](X& p, double v) { return p.TakeWidth(v); }},
                                     {"tread", [](X& p, double v) { return p.TakeStepWidth(v); }},
                                     {"rail height", [](X& p, double v) { return p.TakeRailHeight(v); }},
                                     {"rail width", [](X& p, double v) { return p.TakeRailWidth(v); }},
                                     {"rail to side", [](X& p, double v) { return p.TakeRailToSide(v); }},
                                     {"extension", [](X& p, double v) { return p.TakeRailExtension(v); }}},
                                    X());
    using S = ScissorsStairParams;
    // The rail has two extensions here, the plain one and the one at the turn, each tried alone
    // while the other keeps its default. Eleven fields give 66 stairs.
    ExpectReopens<TDbScissorsStair, S>(
        "scissors",
        {{"height", [](S& p, double v) { return p.TakeHeight(v); }},
         {"step height", [](S& p, double v) { return p.TakeStepHeight(v); }},
         {"stairwell", [](S& p, double v) { return p.TakeStairwell(v); }},
         {"width", [](S& p, double v) { return p.TakeWidth(v); }},
         {"tread", [](S& p, double v) { return p.TakeStepWidth(v); }},
         {"landing", [](S& p, double v) { return p.TakeLanding(v); }},
         {"rail height", [](S& p, double v) { return p.TakeRailHeight(v); }},
         {"rail width", [](S& p, double v) { return p.TakeRailWidth(v); }},
         {"rail to side", [](S& p, double v) { return p.TakeRailToSide(v); }},
         {"extension", [](S& p, double v) { return p.TakeRailExtension(v); }},
         {"extension turn", [](S& p, double v) { return p.TakeRailExtensionAtTurn(v); }}},
        S());
    using E = EscalatorParams;
    // Both forms go through the same seven fields, since the bounds of a number may depend on
    // whether the steps are replaced by a ramp.
    for (const bool ramp : {false, true}) {
        E made;
        // The form is chosen before the numbers are tried, so it is part of the baseline that a
        // refused number has to leave alone.
        made.SetRamp(ramp);
        // The rise and gap entries call their method and then return an empty refusal through the
        // comma operator, so these two never count as refused. The final `false` drops the demand
        // for a valid stair; one that is valid must still be readable.
        ExpectReopens<TDbAutoStair, E>(ramp ? "moving walk" : "escalator",
                                       {{"landing", [](E& p, double v) { return p.TakeLanding(v); }},
                                        {"flat steps", [](E& p, double v) { return p.TakeFlatSteps(v); }},
                                        {"angle", [](E& p, double v) { return p.TakeAngle(v); }},
                                        {"width", [](E& p, double v) { return p.TakeWidth(v); }},
                                        {"walk length", [](E& p, double v) { return p.TakeWalkLength(v); }},
                                        {"rise", [](E& p, double v) { return p.TakeRise(v), StairRefusal(); }},
                                        {"gap", [](E& p, double v) { return p.TakeGap(v), StairRefusal(); }}},
                                       made, false);
    }
    using R = RectCornerStairParams;
    // The number of flights changes the layout and the number of widths, so each of the three
    // layouts gets its own baseline and its own list of fields.
    for (const int flights : {2, 3, 4}) {
        R made;
        made.SetFlights(flights, false);
        // The landings are fitted after the flights are set, since fitting has to work on the
        // layout that will be used. The result is the starting point for each number tried.
        made.FitLandings();
        // The height entry passes the step height that the parameters hold at that moment, read
        // from the copy being changed. The rest take the number alone. The list is a vector
        // because the widths are added to it below.
        std::vector<Field<R>> fields{{"height", [](R& p, double v) { return p.TakeHeight(v, p.StepHeight()); }},
                                     {"step height", [](R& p, double v) { return p.TakeStepHeight(v); }},
                                     {"stairwell length", [](R& p, double v) { return p.TakeStairwellLength(v); }},
                                     {"stairwell width", [](R& p, double v) { return p.TakeStairwellWidth(v); }},
                                     {"tread", [](R& p, double v) { return p.TakeStepWidth(v); }},
                                     {"rail height", [](R& p, double v) { return p.TakeRailHeight(v); }},
                                     {"rail width", [](R& p, double v) { return p.TakeRailWidth(v); }},
                                     {"rail to side", [](R& p, double v) { return p.TakeRailToSide(v); }},
                                     {"extension up", [](R& p, double v) { return p.TakeRailExtensionUp(v); }},
                                     {"extension", [](R& p, double v) { return p.TakeRailExtension(v); }}};
        // Flights are numbered from 1 here, and each one adds a width entry: 12 fields for two
        // flights, 13 for three and 14 for four.
        for (int flight = 1; flight <= flights; ++flight)
            fields.push_back({"width", [flight](R& p, double v) { return p.TakeWidth(flight, v); }});
        // `flight` was captured by value above because the entries are called only now, after that
        // loop has ended; a captured reference would no longer refer to anything. The added
        // entries share the name "width", so a failure message does not tell which flight it was.
        ExpectReopens<TDbRectCornerStair, R>("rect corner", fields, made);
    }
}
