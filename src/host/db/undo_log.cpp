#include "host/db/undo_log.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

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
    m_recording = record;
    if (record) return;
    m_redoBeforeGroup.reset();
    m_undone.clear();
    m_log.clear();
    for (std::size_t& begin : m_openGroups) {
        begin = m_log.size();
        m_log.push_back({Kind::Begin});
    }
}

bool UndoLog::Listening() const {
    return m_recording && !m_replaying && !m_store.loading;
}

void UndoLog::Record(Entry entry) {
    if (!m_openGroups.empty() && !m_redoBeforeGroup) m_redoBeforeGroup = std::move(m_undone);
    m_undone.clear();
    m_log.push_back(std::move(entry));
}

void UndoLog::RecordExistence(AcDbObjectId id) {
    if (Listening()) Record({Kind::Existence, id});
}

void UndoLog::RecordValues(AcDbObjectId id, std::shared_ptr<const AcDbObject> before) {
    if (Listening()) Record({Kind::Values, id, std::move(before)});
}

void UndoLog::RecordHeader(const CString& name, const TypedValues& before) {
    if (Listening()) Record({Kind::Header, {}, {}, std::make_shared<HeaderState>(HeaderState{name, before})});
}

void UndoLog::BeginGroup() {
    m_store.FlushWrites();
    if (m_openGroups.empty()) {
        m_redoBeforeGroup.reset();
        m_revisionBeforeGroup = m_store.revision;
        m_replayedInGroup = false;
    }
    m_openGroups.push_back(m_log.size());
    m_log.push_back({Kind::Begin});
}

// An outermost group whose changes cancel out leaves no step either. Going back to a mark or redoing inside it may
// change what came before it, which its entries do not show, so such a group is kept.
void UndoLog::EndGroup() {
    m_store.FlushWrites();
    if (m_openGroups.empty()) return;
    const std::size_t first = m_openGroups.back();
    m_openGroups.pop_back();
    const bool outermost = m_openGroups.empty();
    const auto begin = m_log.begin() + first;
    const bool empty = std::none_of(begin, m_log.end(), std::mem_fn(&Entry::IsChange));
    if (empty || (outermost && !m_replayedInGroup && ChangedNothingSince(first))) {
        DropGroup(first, outermost);
        return;
    }
    const auto isMark = [](const Entry& entry) { return entry.kind == Kind::Mark; };
    if (outermost) {
        m_log.erase(std::remove_if(begin, m_log.end(), isMark), m_log.end());
        m_redoBeforeGroup.reset();
    }
    m_log.push_back({Kind::End});
}

// True when every object and header variable that the entries since `first` name holds what it held before them.
// The first entry of each holds that, and only those are compared.
bool UndoLog::ChangedNothingSince(std::size_t first) const {
    std::unordered_map<AcDbObjectId, bool> flipped;
    std::unordered_map<AcDbObjectId, const AcDbObject*> objects;
    std::unordered_map<CString, const TypedValues*> headers;
    for (std::size_t i = first; i < m_log.size(); ++i) {
        const Entry& entry = m_log[i];
        if (entry.kind == Kind::Existence) flipped[entry.id] = !flipped[entry.id];
        if (entry.kind == Kind::Values) objects.try_emplace(entry.id, entry.object.get());
        if (entry.kind == Kind::Header) headers.try_emplace(entry.header->name, &entry.header->values);
    }
    if (std::any_of(flipped.begin(), flipped.end(), [](const auto& id) { return id.second; })) return false;
    for (const auto& [id, before] : objects)
        if (!SameStoredValues(*before, *m_store.At(id).object)) return false;
    for (const auto& [name, before] : headers)
        if (!SameValues(*before, m_store.header[m_store.headerPlaces.at(name)].values)) return false;
    return true;
}

// Keeps the marks, as a group without changes does. An outermost group gives back the redo steps that its first
// change took, and leaves the drawing as unmodified as it was, unless someone has seen its revision since.
void UndoLog::DropGroup(std::size_t first, bool outermost) {
    const auto isMark = [](const Entry& entry) { return entry.kind == Kind::Mark; };
    m_log.erase(std::remove_if(m_log.begin() + first, m_log.end(), std::not_fn(isMark)), m_log.end());
    if (!outermost || m_replayedInGroup) return;
    if (m_undone.empty() && m_redoBeforeGroup) m_undone = std::move(*m_redoBeforeGroup);
    m_redoBeforeGroup.reset();
    if (m_recording && m_store.revisionSeen <= m_revisionBeforeGroup) m_store.revision = m_revisionBeforeGroup;
}

void UndoLog::SetMark() {
    m_store.FlushWrites();
    if (m_recording) m_log.push_back({Kind::Mark});
}

void UndoLog::Apply(Entry& change) {
    if (change.kind == Kind::Existence)
        m_store.SetErased(change.id, !m_store.At(change.id).erased);
    else if (change.kind == Kind::Values)
        change.object = m_store.Exchange(change.id, *change.object);
    else
        change.header->values = m_store.SetHeader(change.header->name, change.header->values);
}

// Applies the changes from the last to the first, and leaves them in the order that reverses this.
void UndoLog::Replay(Entries& changes) {
    const std::unique_ptr<bool, void (*)(bool*)> reset(&m_replaying, [](bool* flag) { *flag = false; });
    m_replaying = true;
    std::reverse(changes.begin(), changes.end());
    for (Entry& change : changes)
        Apply(change);
}

void UndoLog::NotifyReplayed() {
    m_store.Notify([this](AcDbDatabaseReactor& reactor) { reactor.undoEnded(m_store.database); });
    m_store.FlushWrites();
}

// Groups that the cut passes through stay as they were: open ones open, and finished ones finished.
void UndoLog::RevertFrom(std::size_t first, bool joinLast) {
    Entries changes;
    int unbalanced = 0;
    for (std::size_t i = first; i < m_log.size(); ++i) {
        if (m_log[i].kind == Kind::Begin) --unbalanced;
        if (m_log[i].kind == Kind::End) ++unbalanced;
        if (m_log[i].IsChange()) changes.push_back(std::move(m_log[i]));
    }
    m_log.erase(m_log.begin() + first, m_log.end());

    const auto reopened = std::lower_bound(m_openGroups.begin(), m_openGroups.end(), first);
    const auto lostEnds = unbalanced + (m_openGroups.end() - reopened);
    m_log.insert(m_log.end(), lostEnds, {Kind::End});
    for (auto begin = reopened; begin != m_openGroups.end(); ++begin) {
        *begin = m_log.size();
        m_log.push_back({Kind::Begin});
    }
    if (changes.empty()) return;
    Replay(changes);
    NotifyReplayed();
    if (!joinLast || m_undone.empty()) m_undone.emplace_back();
    m_undone.back().push_back(std::move(changes));
}

// The size of the log when there is no step.
std::size_t UndoLog::StartOfLastStep() const {
    std::size_t place = m_log.size();
    while (place > 0 && m_log[place - 1].kind == Kind::Mark)
        --place;
    if (place == 0 || m_log[place - 1].kind == Kind::Begin) return m_log.size();
    if (m_log[place - 1].IsChange()) {
        while (place > 0 && m_log[place - 1].IsChange())
            --place;
        return place;
    }
    int depth = 0;
    do {
        --place;
        if (m_log[place].kind == Kind::End) ++depth;
        if (m_log[place].kind == Kind::Begin) --depth;
    } while (depth > 0);
    return place;
}

int UndoLog::Undo(int steps) {
    if (m_replaying) return 0;
    m_store.FlushWrites();
    int done = 0;
    for (; done < steps; ++done) {
        const std::size_t first = StartOfLastStep();
        if (first == m_log.size()) break;
        RevertFrom(first, done > 0);
    }
    return done;
}

bool UndoLog::RevertOpenGroup() {
    if (m_replaying || m_openGroups.empty()) return false;
    m_store.FlushWrites();
    const std::size_t undone = m_undone.size();
    RevertFrom(m_openGroups.back() + 1);
    m_undone.resize(std::min(m_undone.size(), undone));
    return true;
}

bool UndoLog::Back() {
    if (m_replaying) return false;
    m_store.FlushWrites();
    const auto mark = std::find_if(m_log.rbegin(), m_log.rend(), [](const Entry& e) { return e.kind == Kind::Mark; });
    if (mark == m_log.rend()) return false;
    if (!m_openGroups.empty()) m_replayedInGroup = true;
    RevertFrom(m_log.rend() - mark - 1);
    return true;
}

bool UndoLog::Redo() {
    if (m_replaying) return false;
    m_store.FlushWrites();
    if (m_undone.empty()) return false;
    if (!m_openGroups.empty()) m_replayedInGroup = true;
    Undone undone = std::move(m_undone.back());
    m_undone.pop_back();
    // The steps come back as the steps they were, the earliest first.
    for (auto step = undone.rbegin(); step != undone.rend(); ++step) {
        Replay(*step);
        m_log.push_back({Kind::Begin});
        std::move(step->begin(), step->end(), std::back_inserter(m_log));
        m_log.push_back({Kind::End});
    }
    NotifyReplayed();
    return true;
}
