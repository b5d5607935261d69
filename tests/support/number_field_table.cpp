/*
 * Holds the usual expectations for a number field and checks a row of them against the running
 * program. Each outcome belongs to the value of kTyped at the same index, so the lists built here
 * must keep that order. For each value one script opens the field, types the value, recovers with
 * the old one if it was not taken, makes the object and may open it again. The transcript is then
 * compared with what the outcome foretells.
 */
#include "support/number_field_table.h"

#include "support/script.h"

// The text of an outcome depends on its kind: here it is what the field shows when opened again,
// in No it is the message.
Outcome Made(std::string shown, std::string warning) {
    return {Outcome::kMade, std::move(shown), {}, std::move(warning)};
}
// Without `shown`, the field is expected to go back to the row's old value.
Outcome No(std::string message, std::optional<std::string> shown) {
    return {Outcome::kRefused, std::move(message), std::move(shown)};
}
Outcome Greyed() {
    return {Outcome::kGreyed, ""};
}

Outcomes Sizes(const std::string& message) {
    return {No(message), No(message), No(kTooLarge), No(kTooLarge), No(message), No(message)};
}
Outcomes AtLeast0() {
    return {Made("0"), No(kAtLeast0), No(kTooLarge), No(kTooLarge), No(kAtLeast0), No(kAtLeast0)};
}
Outcomes AnyNumber() {
    return {Made("0"), Made("-10"), No(kTooLarge), No(kTooLarge), No(kNoNumber), No(kNoNumber)};
}

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.name;
}

void ExpectEachTypedValue(const Row& row) {
    const std::string id = std::to_string(row.id);
    const bool prompt = row.id == kPrompt;
    const std::string set = prompt ? "" : (row.cell.empty() ? ":set " + id : ":cell " + id + " " + row.cell) + " ";
    // For a field 1090 with the old value 1500 this is ":set 1090 1500|"; at a prompt it is the
    // bare value.
    const std::string retype = set + (row.cell.empty() ? row.old : row.retyped) + "|";
    for (std::size_t k = 0; k < std::size(kTyped); ++k) {
        const Outcome& outcome = row.outcomes[k];
        // At a prompt, nothing typed is Enter.
        std::string script = row.open + set + (prompt && k + 1 == std::size(kTyped) ? "" : kTyped[k]) + "|";
        // What the script's :get and :state lines must answer, in the order they are played.
        std::vector<std::string> gotten;
        // Once the refused value has been seen to go, the old one is typed again to make the object; a prompt asks
        // for it again.
        if (outcome.kind == Outcome::kRefused && prompt) {
            script += retype;
        } else if (outcome.kind == Outcome::kRefused) {
            // A number beyond the bound of every number is refused by any field as it is left.
            const bool onOk = row.when == When::Ok && outcome.text != kTooLarge;
            // The field is read before the old value is typed again, or :get would show that one
            // instead of what the refusal left.
            script += (onOk ? ":click 1|" : "") + std::string(":get ") + id + "|" + retype;
            gotten.push_back("[" + id + "] " + outcome.shown.value_or(row.old));
        } else if (outcome.kind == Outcome::kGreyed) {
            // The typed value must disable control 1, and no message is expected. The old value is
            // then typed so that the object can be made.
            script += ":state 1|" + retype;
            gotten.push_back("[1] disabled");
        }
        // The row's parts are joined as they are: `open` and `reopen` must bring their own closing
        // "|", and so must `made` if `reopen` follows.
        script += row.made;
        if (!row.reopen.empty()) {
            script += row.reopen + ":get " + id;
            // A refused or greyed value was replaced by the old one before the object was made, so
            // the old one must show.
            gotten.push_back("[" + id + "] " + (outcome.kind == Outcome::kMade ? outcome.text : row.old));
        }
        const Drawing d = Play(script);
        EXPECT_THAT(Gotten(d.transcript), testing::ElementsAreArray(gotten)) << kTyped[k];
        if (!row.drawn.empty()) {
            EXPECT_GE(d.OfType(row.drawn).size(), row.drawnCount) << kTyped[k];
        }
        const std::size_t box = d.transcript.find("[box] ");
        const std::string message = outcome.kind == Outcome::kRefused ? outcome.text : outcome.warning;
        if (message.empty()) {
            // The text after << is evaluated only when the check fails, so substr always gets a
            // position that was found.
            EXPECT_EQ(box, std::string::npos) << kTyped[k] << ": " << d.transcript.substr(box);
        } else {
            EXPECT_THAT(d.transcript, HasSubstr(message)) << kTyped[k];
            // The message may also come without a box, but a second box is a failure.
            if (box != std::string::npos) {
                EXPECT_EQ(d.transcript.find("[box] ", box + 1), std::string::npos) << kTyped[k] << ": one message";
            }
        }
    }
}
