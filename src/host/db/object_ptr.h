// Opens a database object for the length of a scope.
#pragma once

#include <utility>

#include "host/db/object.h"

namespace AcDb {
enum OpenMode {
    kForRead,
    // Records undo and fails on a locked layer. Reactors and the spatial index learn of the change at the close.
    kForWrite,
    // The same, whatever the layer: for links that must stay true, such as a locked wall's list of openings.
    kForWriteOnLockedLayer,
    // For derived values such as wall joints: no undo, no layer lock, and the drawing does not count as changed. The
    // entity is indexed and painted anew; reactors get only graphicsChanged.
    kForCache,
};
}  // namespace AcDb

// The part of TAcDbObjectPtr that does not depend on the class.
class OpenObject {
public:
    OpenObject() = default;
    OpenObject(AcDbObjectId id, const AcRxClass* wanted, AcDb::OpenMode mode, bool openErased);
    OpenObject(OpenObject&& other) noexcept { swap(other); }
    OpenObject& operator=(OpenObject&& other) noexcept {
        swap(other);
        other.close();
        return *this;
    }
    ~OpenObject() { close(); }

    void close();
    // Fails on a locked layer, and when nothing is open.
    bool upgradeOpen();

protected:
    AcDbObject* object_ = nullptr;

private:
    void swap(OpenObject& other) noexcept;

    AcDbObjectId id_;
    AcDb::OpenMode mode_ = AcDb::kForRead;
};

// Empty when the id is null or erased, its database is gone, the object is no T, or its layer refuses the write.
// An object may be open any number of times at once, and its address never changes while its database lives.
template <class T>
class TAcDbObjectPtr : public OpenObject {
public:
    TAcDbObjectPtr() = default;
    explicit TAcDbObjectPtr(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false)
        : OpenObject(id, T::desc(), mode, openErased) {}

    bool open(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead) {
        *this = TAcDbObjectPtr(id, mode);
        return object_ != nullptr;
    }

    T* get() const { return static_cast<T*>(object_); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return object_ != nullptr; }
};

// Reads an object without opening it, for walks over many objects that change nothing: no open is counted, so only
// the object itself is touched. Null where TAcDbObjectPtr would be empty for reading. The object may not be changed
// through it, and the pointer is not kept beyond the read.
const AcDbObject* PeekObject(AcDbObjectId id, const AcRxClass* wanted);
template <class T>
const T* PeekObject(AcDbObjectId id) {
    return static_cast<const T*>(PeekObject(id, T::desc()));
}

// True when the id opens as a T.
template <class T>
bool IsKindOf(AcDbObjectId id) {
    const AcRxClass* actual = id.objectClass();
    return actual && actual->isDerivedFrom(T::desc());
}

// Erases an object. False when it is already gone or its layer is locked.
bool acdbEntDel(AcDbObjectId id);
