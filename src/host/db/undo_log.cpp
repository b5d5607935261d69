#include "host/db/undo_log.h"

#include <algorithm>

#include "host/db/store.h"

void UndoLog::SetRecording(bool record) {
    m_recording = record;
    if (record) return;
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
    m_openGroups.push_back(m_log.size());
    m_log.push_back({Kind::Begin});
}

void UndoLog::EndGroup() {
    m_store.FlushWrites();
    if (m_openGroups.empty()) return;
    const auto begin = m_log.begin() + m_openGroups.back();
    m_openGroups.pop_back();
    if (std::none_of(begin, m_log.end(), std::mem_fn(&Entry::IsChange))) {
        m_log.erase(begin);
        return;
    }
    const auto isMark = [](const Entry& entry) { return entry.kind == Kind::Mark; };
    if (m_openGroups.empty()) m_log.erase(std::remove_if(begin, m_log.end(), isMark), m_log.end());
    m_log.push_back({Kind::End});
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
    m_store.Notify([this](AcDbDatabaseReactor& reactor) { reactor.undoEnded(m_store.database); });
    m_store.FlushWrites();
}

// Groups that the cut passes through stay as they were: open ones open, and finished ones finished.
void UndoLog::RevertFrom(std::size_t first) {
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
    m_undone.push_back(std::move(changes));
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

bool UndoLog::Undo() {
    if (m_replaying) return false;
    m_store.FlushWrites();
    const std::size_t first = StartOfLastStep();
    if (first == m_log.size()) return false;
    RevertFrom(first);
    return true;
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
    RevertFrom(m_log.rend() - mark - 1);
    return true;
}

bool UndoLog::Redo() {
    if (m_replaying) return false;
    m_store.FlushWrites();
    if (m_undone.empty()) return false;
    Entries changes = std::move(m_undone.back());
    m_undone.pop_back();
    Replay(changes);
    m_log.push_back({Kind::Begin});
    std::move(changes.begin(), changes.end(), std::back_inserter(m_log));
    m_log.push_back({Kind::End});
    return true;
}
