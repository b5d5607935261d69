#include "host/db/undo_log.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "host/db/database.h"
#include "host/db/fields.h"
#include "host/db/store.h"

namespace {

bool SameSingle(const FieldValue::Single& a, const FieldValue::Single& b) {
    // Points compare within a tolerance, which would hide a small move.
    const auto* pointA = std::get_if<AcGePoint3d>(&a);
    const auto* pointB = std::get_if<AcGePoint3d>(&b);
    if (pointA && pointB) return pointA->x == pointB->x && pointA->y == pointB->y && pointA->z == pointB->z;
    return a == b;
}

bool SameTree(const FieldValue& a, const FieldValue& b) {
    if (a.name != b.name || a.shape != b.shape || !SameSingle(a.value, b.value)) return false;
    return std::equal(a.children.begin(), a.children.end(), b.children.begin(), b.children.end(), SameTree);
}

bool SameXData(const XData& a, const XData& b) {
    return a.application == b.application && SameValues(a.values, b.values);
}

bool SameStoredValues(const AcDbObject& a, const AcDbObject& b) {
    const auto& xDataA = a.allXData();
    const auto& xDataB = b.allXData();
    return a.isA() == b.isA() && a.keptData() == b.keptData() &&
           std::equal(xDataA.begin(), xDataA.end(), xDataB.begin(), xDataB.end(), SameXData) &&
           SameTree(ReadFields(a), ReadFields(b));
}

}  // namespace

void UndoLog::SetRecording(bool record) {
    NewStretch();
    recording_ = record;
    if (record) return;
    redoBeforeGroup_.reset();
    undone_.clear();
    log_.clear();
    for (std::size_t& begin : openGroups_) {
        begin = log_.size();
        log_.push_back({Kind::Begin});
    }
}

bool UndoLog::Listening() const {
    return recording_ && !replaying_ && !store_.loading;
}

void UndoLog::Record(Entry entry) {
    if (!openGroups_.empty() && !redoBeforeGroup_) redoBeforeGroup_ = std::move(undone_);
    undone_.clear();
    log_.push_back(std::move(entry));
}

void UndoLog::RecordExistence(AcDbObjectId id) {
    if (!Listening()) return;
    NewStretch();
    Record({Kind::Existence, id});
}

void UndoLog::RecordValues(AcDbObjectId id, std::shared_ptr<const AcDbObject> before) {
    if (!Listening()) return;
    const auto slot = static_cast<std::uint32_t>(id.key());
    if (slot >= recordedIn_.size()) recordedIn_.resize(slot + 1);
    if (recordedIn_[slot] == stretch_) return;
    recordedIn_[slot] = stretch_;
    Record({Kind::Values, id, std::move(before)});
}

void UndoLog::RecordHeader(const CString& name, const TypedValues& before) {
    if (Listening()) Record({Kind::Header, {}, {}, std::make_shared<HeaderState>(HeaderState{name, before})});
}

void UndoLog::RecordState(std::shared_ptr<UndoableState> state) {
    if (Listening()) Record({.kind = Kind::State, .state = std::move(state)});
}

void UndoLog::BeginGroup() {
    store_.FlushWrites();
    NewStretch();
    if (openGroups_.empty()) {
        redoBeforeGroup_.reset();
        revisionBeforeGroup_ = store_.revision;
        replayedInGroup_ = false;
    }
    openGroups_.push_back(log_.size());
    log_.push_back({Kind::Begin});
}

// An outermost group whose changes cancel out leaves no step either. Going back to a mark or redoing inside it may
// change what came before it, which its entries do not show, so such a group is kept.
void UndoLog::EndGroup() {
    store_.FlushWrites();
    NewStretch();
    if (openGroups_.empty()) return;
    const std::size_t first = openGroups_.back();
    openGroups_.pop_back();
    const bool outermost = openGroups_.empty();
    const auto begin = log_.begin() + first;
    const bool empty = std::none_of(begin, log_.end(), std::mem_fn(&Entry::IsChange));
    if (empty || (outermost && !replayedInGroup_ && ChangedNothingSince(first))) {
        DropGroup(first, outermost);
        return;
    }
    const auto isMark = [](const Entry& entry) { return entry.kind == Kind::Mark; };
    if (outermost) {
        log_.erase(std::remove_if(begin, log_.end(), isMark), log_.end());
        redoBeforeGroup_.reset();
    }
    log_.push_back({Kind::End});
}

// True when every object and header variable that the entries since `first` name holds what it held before them.
// The first entry of each holds that, and only those are compared.
bool UndoLog::ChangedNothingSince(std::size_t first) const {
    std::unordered_map<AcDbObjectId, bool> flipped;
    std::unordered_set<AcDbObjectId> compared;
    std::unordered_map<CString, const TypedValues*> headers;
    for (std::size_t i = first; i < log_.size(); ++i) {
        const Entry& entry = log_[i];
        if (entry.kind == Kind::Existence) flipped[entry.id] = !flipped[entry.id];
        // An object compared as it goes: a group that changed many usually shows it at the first.
        if (entry.kind == Kind::Values && compared.insert(entry.id).second &&
            !SameStoredValues(*entry.object, *store_.At(entry.id).object))
            return false;
        if (entry.kind == Kind::Header) headers.try_emplace(entry.header->name, &entry.header->values);
        if (entry.kind == Kind::State) return false;  // recorded only when it changed
    }
    if (std::any_of(flipped.begin(), flipped.end(), [](const auto& id) { return id.second; })) return false;
    for (const auto& [name, before] : headers)
        if (!SameValues(*before, store_.header[store_.headerPlaces.at(name)].values)) return false;
    return true;
}

// Keeps the marks, as a group without changes does. An outermost group gives back the redo steps that its first
// change took, and leaves the drawing as unmodified as it was, unless someone has seen its revision since.
void UndoLog::DropGroup(std::size_t first, bool outermost) {
    const auto isMark = [](const Entry& entry) { return entry.kind == Kind::Mark; };
    log_.erase(std::remove_if(log_.begin() + first, log_.end(), std::not_fn(isMark)), log_.end());
    if (!outermost || replayedInGroup_) return;
    if (undone_.empty() && redoBeforeGroup_) undone_ = std::move(*redoBeforeGroup_);
    redoBeforeGroup_.reset();
    if (recording_ && store_.revisionSeen <= revisionBeforeGroup_) store_.revision = revisionBeforeGroup_;
}

void UndoLog::SetMark() {
    store_.FlushWrites();
    NewStretch();
    if (recording_) log_.push_back({Kind::Mark});
}

void UndoLog::Apply(Entry& change) {
    if (change.kind == Kind::Existence)
        store_.SetErased(change.id, !store_.At(change.id).erased);
    else if (change.kind == Kind::Values)
        change.object = store_.Exchange(change.id, *change.object);
    else if (change.kind == Kind::Header)
        change.header->values = store_.SetHeader(change.header->name, change.header->values);
    else
        change.state->Swap();
}

// Applies the changes from the last to the first, and leaves them in the order that reverses this.
void UndoLog::Replay(Entries& changes) {
    const std::unique_ptr<bool, void (*)(bool*)> reset(&replaying_, [](bool* flag) { *flag = false; });
    replaying_ = true;
    std::reverse(changes.begin(), changes.end());
    for (Entry& change : changes)
        Apply(change);
}

void UndoLog::NotifyReplayed() {
    store_.Notify([this](AcDbDatabaseReactor& reactor) { reactor.undoEnded(store_.database); });
    store_.FlushWrites();
}

// Groups that the cut passes through stay as they were: open ones open, and finished ones finished.
void UndoLog::RevertFrom(std::size_t first, bool joinLast) {
    NewStretch();
    Entries changes;
    int unbalanced = 0;
    for (std::size_t i = first; i < log_.size(); ++i) {
        if (log_[i].kind == Kind::Begin) --unbalanced;
        if (log_[i].kind == Kind::End) ++unbalanced;
        if (log_[i].IsChange()) changes.push_back(std::move(log_[i]));
    }
    log_.erase(log_.begin() + first, log_.end());

    const auto reopened = std::lower_bound(openGroups_.begin(), openGroups_.end(), first);
    const auto lostEnds = unbalanced + (openGroups_.end() - reopened);
    log_.insert(log_.end(), lostEnds, {Kind::End});
    for (auto begin = reopened; begin != openGroups_.end(); ++begin) {
        *begin = log_.size();
        log_.push_back({Kind::Begin});
    }
    if (changes.empty()) return;
    Replay(changes);
    NotifyReplayed();
    if (!joinLast || undone_.empty()) undone_.emplace_back();
    undone_.back().push_back(std::move(changes));
}

// The size of the log when there is no step.
std::size_t UndoLog::StartOfLastStep() const {
    std::size_t place = log_.size();
    while (place > 0 && log_[place - 1].kind == Kind::Mark)
        --place;
    if (place == 0 || log_[place - 1].kind == Kind::Begin) return log_.size();
    if (log_[place - 1].IsChange()) {
        while (place > 0 && log_[place - 1].IsChange())
            --place;
        return place;
    }
    int depth = 0;
    do {
        --place;
        if (log_[place].kind == Kind::End) ++depth;
        if (log_[place].kind == Kind::Begin) --depth;
    } while (depth > 0);
    return place;
}

int UndoLog::Undo(int steps) {
    if (replaying_) return 0;
    store_.FlushWrites();
    int done = 0;
    for (; done < steps; ++done) {
        const std::size_t first = StartOfLastStep();
        if (first == log_.size()) break;
        RevertFrom(first, done > 0);
    }
    return done;
}

bool UndoLog::RevertOpenGroup() {
    if (replaying_ || openGroups_.empty()) return false;
    store_.FlushWrites();
    const std::size_t undone = undone_.size();
    RevertFrom(openGroups_.back() + 1);
    undone_.resize(std::min(undone_.size(), undone));
    return true;
}

bool UndoLog::Back() {
    if (replaying_) return false;
    store_.FlushWrites();
    const auto mark = std::find_if(log_.rbegin(), log_.rend(), [](const Entry& e) { return e.kind == Kind::Mark; });
    if (mark == log_.rend()) return false;
    if (!openGroups_.empty()) replayedInGroup_ = true;
    RevertFrom(log_.rend() - mark - 1);
    return true;
}

bool UndoLog::Redo() {
    if (replaying_) return false;
    store_.FlushWrites();
    if (undone_.empty()) return false;
    if (!openGroups_.empty()) replayedInGroup_ = true;
    NewStretch();
    Undone undone = std::move(undone_.back());
    undone_.pop_back();
    // The steps come back as the steps they were, the earliest first.
    for (auto step = undone.rbegin(); step != undone.rend(); ++step) {
        Replay(*step);
        log_.push_back({Kind::Begin});
        std::move(step->begin(), step->end(), std::back_inserter(log_));
        log_.push_back({Kind::End});
    }
    NotifyReplayed();
    return true;
}
