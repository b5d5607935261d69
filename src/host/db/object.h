// The base of everything that a drawing stores, and its run-time classes.
//
// A new class derives through AcDbClass, which supplies desc, cast, clone, copyFrom, undo and registration from the
// class's own copy constructor and assignment:
//
//     class TDbMark : public AcDbClass<TDbMark, AcDbEntity> {
//     public:
//         static constexpr const wchar_t* kDxfName = L"KYV_MARK";  // an abstract class names none
//         void Draw(DrawSink& sink) const override;
//         void Fields(FieldVisitor& fields) override;              // calls the base class's first
//         void transformBy(const AcGeMatrix3d& matrix) override;
//     };
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "host/base/wide_string.h"
#include "host/db/object_id.h"

class AcDbObject;
class FieldVisitor;
struct TypedValue;
struct XData;

// What a double-click on an entity runs.
using EditMethod = int (*)(AcDbObjectId);

// From each original to its copy.
using AcDbIdMapping = std::unordered_map<AcDbObjectId, AcDbObjectId>;

class AcRxClass {
public:
    using Factory = std::unique_ptr<AcDbObject> (*)();

    // The class that files and filters call by this name (upper case), or null.
    static AcRxClass* find(const CString& dxfName);
    // Every class that a file can name, in no order.
    static std::vector<const AcRxClass*> named();
    // For AcDbClass. Defining a type again returns the same class.
    static AcRxClass* define(const std::type_info& type, const wchar_t* dxfName, AcRxClass* parent, Factory factory);

    const CString& dxfName() const { return dxfName_; }
    // True for the class itself too.
    bool isDerivedFrom(const AcRxClass* base) const;
    // Null for an abstract class.
    std::unique_ptr<AcDbObject> create() const;

    // Returns the method that this very class had before.
    EditMethod setEditMethod(EditMethod method);
    // This class's method, else the nearest base class's, else null.
    EditMethod editMethod() const;

private:
    CString dxfName_;
    AcRxClass* parent_ = nullptr;
    Factory factory_ = nullptr;
    EditMethod editMethod_ = nullptr;
};

// What a file held for an object beyond what we model. The file layer derives its own record from this. Copies of an
// object share the record, so it has to know which handle it was read for.
struct KeptData {
    virtual ~KeptData() = default;
    // The objects that the kept part links to by handle, such as a dimension style's text style.
    virtual void ForEachLink(const std::function<void(AcDbObjectId)>& /*visit*/) const {}
};

class AcDbObject {
public:
    static constexpr const wchar_t* kDxfName = L"";

    virtual ~AcDbObject();

    static AcRxClass* desc();
    virtual AcRxClass* isA() const { return desc(); }
    bool isKindOf(const AcRxClass* base) const { return isA()->isDerivedFrom(base); }
    // The type name in files, filters and dumps, such as "LINE".
    virtual const CString& dxfName() const { return isA()->dxfName(); }

    // A copy that is in no database.
    std::unique_ptr<AcDbObject> clone() const { return cloneObject(); }
    // Takes the values of the nearest class that both objects are, and keeps its own identity.
    void copyFrom(const AcDbObject* source);

    // All null until a database has taken the object over.
    AcDbObjectId objectId() const { return id_; }
    AcDbObjectId ownerId() const { return owner_; }
    AcDbDatabase* database() const { return id_.database(); }
    AcDbHandle handle() const { return id_.handle(); }

    // Fails on a locked layer and for an object in no database. The object stays in memory, for undo.
    bool erase(bool erasing = true);
    bool isErased() const { return id_.isErased(); }

    // Makes an object that is open for read writable until it is closed. Fails on a locked layer.
    bool upgradeOpen();
    bool isWriteEnabled() const;
    // Setters call this before they change anything: a change to an object that was not opened for write is then still
    // undone and shown. It costs next to nothing otherwise.
    void assertWriteEnabled();

    // Gives this object's place in the database to another object, which may be of another class: its id, handle,
    // owner, group memberships and links from other objects, and its extended data and extension dictionary unless
    // told otherwise (a dictionary that is not kept stays with this object, out of the drawing). Call it on
    // an object open for write; afterwards the successor stands in its place, open as it was, and this one is in no
    // database but stays in memory as long as the database lives. Undo brings this one back. False, and no change,
    // for an object that is not open for write, and for a successor that is in a database.
    bool handOverTo(std::unique_ptr<AcDbObject> successor, bool keepXData = true, bool keepExtensionDictionary = true);

    // Visits every stored value by name, for reading and for writing ("host/db/fields.h").
    virtual void Fields(FieldVisitor& fields);
    // Called on each object made by a deep copy, once all are in the database and their ids are remapped.
    virtual void afterDeepCopy(const AcDbIdMapping& copies);
    // Called on each object that a drawing read, once all of them hold their fields: drops the links that the objects
    // named do not return, so that no edit meets half a link. True when it dropped any.
    virtual bool dropOneSidedLinks() { return false; }

    // Extended data ("host/db/typed_value.h"). The application needs no registering. Null when it has none here.
    const std::vector<TypedValue>* xData(const CString& application) const;
    void setXData(const CString& application, std::vector<TypedValue> values);
    void removeXData(const CString& application);
    const std::vector<XData>& allXData() const;

    // The dictionary that the object owns for what other parts of the program hang on it, such as a block's draw
    // order; null when it has none. A copy starts without one.
    AcDbObjectId extensionDictionary() const { return xDictionary_; }
    // Makes it when missing. Null for an object in no database.
    AcDbObjectId createExtensionDictionary();
    // For the file layer: the dictionary that a file gave the object.
    void setExtensionDictionary(AcDbObjectId dictionary) { xDictionary_ = dictionary; }

    const KeptData* keptData() const { return kept_.get(); }
    void setKeptData(std::shared_ptr<const KeptData> kept) { kept_ = std::move(kept); }

protected:
    AcDbObject();
    AcDbObject(const AcDbObject& source);
    AcDbObject& operator=(const AcDbObject& source);

    virtual std::unique_ptr<AcDbObject> cloneObject() const = 0;
    virtual void assignFrom(const AcDbObject& source);

private:
    friend class DatabaseStore;

    AcDbObjectId id_;
    AcDbObjectId owner_;
    std::shared_ptr<const std::vector<XData>> xData_;
    std::shared_ptr<const KeptData> kept_;
    AcDbObjectId xDictionary_;
};

// Takes an object over as a T. Gives null, and destroys the object, when it is none.
template <class T, class From>
std::unique_ptr<T> CastOwned(std::unique_ptr<From> object) {
    if (!dynamic_cast<T*>(object.get())) return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

template <class T, class Base>
class AcDbClass : public Base {
public:
    using Base::Base;

    static AcRxClass* desc() {
        static AcRxClass* const described = AcRxClass::define(typeid(T), T::kDxfName, Base::desc(), &make);
        return described;
    }
    AcRxClass* isA() const override { return s_registered ? s_registered : desc(); }

    static T* cast(AcDbObject* object) { return dynamic_cast<T*>(object); }
    static const T* cast(const AcDbObject* object) { return dynamic_cast<const T*>(object); }
    std::unique_ptr<T> clone() const { return std::unique_ptr<T>(static_cast<T*>(cloneObject().release())); }

protected:
    std::unique_ptr<AcDbObject> cloneObject() const override {
        if constexpr (std::is_abstract_v<T>)
            return nullptr;
        else
            return std::unique_ptr<AcDbObject>(new T(static_cast<const T&>(*this)));
    }

    void assignFrom(const AcDbObject& source) override {
        if (const T* same = cast(&source))
            static_cast<T&>(*this) = *same;
        else
            Base::assignFrom(source);
    }

private:
    static std::unique_ptr<AcDbObject> make() {
        if constexpr (std::is_default_constructible_v<T>)
            return std::unique_ptr<AcDbObject>(new T());
        else
            return nullptr;
    }

    // Initialised when the library is loaded, so a file can name a class of which no object was made yet.
    static inline AcRxClass* const s_registered = desc();
};
