// What all of the package's building objects share. A class derives from TDbEntity, or from TDbCurveEntity when it
// runs along a curve:
//
//     class TDbMark : public AcDbClass<TDbMark, TDbEntity> { ... Draw, Fields, transformBy, GetDefaultLayer ... };
//
// Setters do not record undo by themselves: open an object for write before changing it.
#pragma once

#include "host/db/entity.h"
#include "host/db/object_ptr.h"
#include "host/geometry/poly2d.h"
#include "package/entities/data_map.h"

class TEntityBase {
public:
    virtual ~TEntityBase() = default;

    // Null for an object that is none of the package's.
    static TEntityBase* Cast(AcDbObject* object) { return dynamic_cast<TEntityBase*>(object); }
    static const TEntityBase* Cast(const AcDbObject* object) { return dynamic_cast<const TEntityBase*>(object); }

    // Whether the values describe something that can be drawn.
    virtual bool IsValid() const { return true; }
    // The name of the layer that new objects of the class go on; empty for the current layer.
    virtual CString GetDefaultLayer() const { return {}; }
    // The outline or path in plan, in world coordinates; empty for a class that has none.
    virtual TGGePoly2D GetPathPoly() const { return {}; }

    // The layers that its pieces are drawn on, in plan and in 3D.
    AcDbObjectIdArray GetSubLayer() const;
    EditMethod GetEditMethod() const;

    // Drawing units to one millimetre of paper in a millimetre drawing; a new object takes the drawing's.
    double GetPScale() const { return printScale_; }
    void SetPScale(double scale) { printScale_ = scale; }
    // The direction, in the world, in which its texts are read.
    double GetLayoutRotation() const { return layoutRotation_; }
    void SetLayoutRotation(double angle) { layoutRotation_ = angle; }

    TDbXDataMap& GetSpecialtyData() { return dataMap_; }
    const TDbXDataMap& GetSpecialtyData() const { return dataMap_; }

protected:
    TEntityBase();
    void BaseFields(FieldVisitor& fields);

private:
    double printScale_;
    double layoutRotation_ = 0;
    TDbXDataMap dataMap_;
};

class TDbEntity : public AcDbClass<TDbEntity, AcDbEntity>, public TEntityBase {
public:
    void Fields(FieldVisitor& fields) override;
};

class TDbCurveEntity : public AcDbClass<TDbCurveEntity, AcDbCurve>, public TEntityBase {
public:
    void Fields(FieldVisitor& fields) override;
};

// Adds an entity to the current drawing's model space. A package entity without a layer gets its class's default one.
AcDbObjectId AddToMSpace(std::unique_ptr<AcDbEntity> entity);

// Those of the ids that are of the class, as in EntitiesOf<TDbWall>(database.query(box)). The pointers are for
// reading at once; open an object by its id to change it.
template <class T>
std::vector<const T*> EntitiesOf(const AcDbObjectIdArray& candidates) {
    std::vector<const T*> found;
    for (const AcDbObjectId id : candidates)
        if (const TAcDbObjectPtr<T> entity(id); entity) found.push_back(entity.get());
    return found;
}

// The ids of those entities of the object's own block that touch the box; none for an object in no database.
AcDbObjectIdArray NeighbourIds(const AcDbEntity& entity, const AcDbExtents& box);
