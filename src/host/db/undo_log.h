// The history of one database. Only host/db uses it; AcDbDatabase documents the behaviour.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "host/db/object.h"
#include "host/db/typed_value.h"

class DatabaseStore;

class UndoableState;

class UndoLog {
public:
    explicit UndoLog(DatabaseStore& store) : store_(store) {}

    void SetRecording(bool record);
    bool IsRecording() const { return recording_; }
    bool IsReplaying() const { return replaying_; }

    // The object was added, erased or brought back.
    void RecordExistence(AcDbObjectId id);
    void RecordValues(AcDbObjectId id, std::shared_ptr<const AcDbObject> before);
    void RecordHeader(const CString& name, const TypedValues& before);
    void RecordState(std::shared_ptr<UndoableState> state);

    void BeginGroup();
    void EndGroup();
    void SetMark();
    // Takes back up to `steps` steps, which one Redo brings back; returns how many it took back.
    int Undo(int steps = 1);
    bool RevertOpenGroup();
    bool Back();
    bool Redo();

private:
    enum class Kind { Begin, End, Mark, Existence, Values, Header, State };

    struct HeaderState {
        CString name;
        TypedValues values;
    };

    // A change holds the other state of its subject, so applying it again reverses it.
    struct Entry {
        Kind kind;
        AcDbObjectId id = {};
        std::shared_ptr<const AcDbObject> object = {};
        std::shared_ptr<HeaderState> header = {};
        std::shared_ptr<UndoableState> state = {};

        bool IsChange() const { return kind >= Kind::Existence; }
    };
    using Entries = std::vector<Entry>;
    // What one Undo or Back took back: its steps, the last one first.
    using Undone = std::vector<Entries>;

    bool Listening() const;
    void Record(Entry entry);
    void Apply(Entry& change);
    void Replay(Entries& changes);
    void NotifyReplayed();
    bool ChangedNothingSince(std::size_t first) const;
    void DropGroup(std::size_t first, bool outermost);
    std::size_t StartOfLastStep() const;
    // With `joinLast`, what it takes back joins what the last Undo took back.
    void RevertFrom(std::size_t first, bool joinLast = false);

    // Undo gives an object back the values that it had before its first write in a stretch of the log without
    // groups, marks, appends, erases or replays, so its later writes there record nothing. For each slot, the stretch
    // in which it was last recorded.
    void NewStretch() { ++stretch_; }
    std::vector<std::uint32_t> recordedIn_;
    std::uint32_t stretch_ = 1;

    DatabaseStore& store_;
    Entries log_;
    std::vector<Undone> undone_;
    std::vector<std::size_t> openGroups_;  // the places of their Begin entries
    // Of the outermost open group: what it may give back when it turns out to have changed nothing.
    std::optional<std::vector<Undone>> redoBeforeGroup_;
    std::uint64_t revisionBeforeGroup_ = 0;
    bool replayedInGroup_ = false;
    bool recording_ = false;
    bool replaying_ = false;
};
