// The base of all that is drawn, and of the curves among it.
#pragma once

#include <optional>

#include "host/db/color.h"
#include "host/db/object.h"
#include "host/geometry/point.h"

class AcDbEntity;
class DrawSink;
class TGGeCurveSegment;

using EntityList = std::vector<std::unique_ptr<AcDbEntity>>;

namespace AcDb {
enum Intersect { kOnBothOperands, kExtendThis, kExtendArg, kExtendBoth };
// Any other line weight is in hundredths of a millimetre.
enum LineWeight { kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3 };
}  // namespace AcDb

class AcDbEntity : public AcDbClass<AcDbEntity, AcDbObject> {
public:
    // Emits the graphics ("host/db/draw.h"). The sink starts with this entity's layer, colour and line type.
    virtual void Draw(DrawSink& sink) const = 0;
    // On screen, the forms that it shows (bits of ShownForm in "host/db/draw.h"); none, by default, is the view's.
    virtual unsigned ShownForms(const DrawSink& /*sink*/) const { return 0; }
    // Moves, rotates, mirrors or scales. An override calls assertWriteEnabled first.
    virtual void transformBy(const AcGeMatrix3d& matrix) = 0;
    void Fields(FieldVisitor& fields) override;

    // The box of the plan graphics (of the 3D form, if there are none), whatever the layers' states. The spatial index
    // holds this box; override it when there is a cheaper way. Empty when nothing is drawn.
    virtual AcDbExtents geomExtents() const;
    // Simpler entities that look the same, in no database. By default, made from the plan graphics.
    virtual EntityList explode() const;
    // The layers on which everything that it draws takes the layer's colour, even the pieces that have colours of
    // their own; null for none, by default.
    virtual const AcDbObjectIdArray* layersInLayerColor() const { return nullptr; }
    // Entities of its own drawing that belong to it though they stand apart, such as the hatches of a room's regions:
    // a copy of it takes copies of them along. None by default.
    virtual AcDbObjectIdArray companions() const { return {}; }
    // Entities of its own drawing that stand in it and lie in front of it, such as the doors of a wall: a copy of it
    // takes copies of them along, after it. None by default.
    virtual AcDbObjectIdArray dependents() const { return {}; }
    // The points that a selected entity shows as grips, in world coordinates; none by default.
    virtual std::vector<AcGePoint3d> getGripPoints() const;
    // Moves the grips of those indices by the offset, on an entity that is open for write or in no database. A grip
    // that an override does not know moves the whole entity. False, with nothing changed, when the entity refuses.
    virtual bool moveGripPointsAt(const std::vector<int>& indices, const AcGeVector3d& offset);
    // Whether moveGripPointsAt would take the move, asked of the entity where it lies, without changing it: a copy in
    // no database may not know what refuses it, such as its neighbours. By default, a copy is tried.
    virtual bool acceptsGripMove(const std::vector<int>& indices, const AcGeVector3d& offset) const;
    // The lines and arcs that intersectWith works on. By default, those of the plan graphics.
    virtual std::vector<TGGeCurveSegment> segments() const;
    // Crossings in plan. Extending applies to an entity that is one line or one arc.
    std::vector<AcGePoint3d> intersectWith(const AcDbEntity& other, AcDb::Intersect mode = AcDb::kOnBothOperands) const;
    std::unique_ptr<AcDbEntity> getTransformedCopy(const AcGeMatrix3d& matrix) const;
    // What OFFSET makes of an entity that is no plain curve: a parallel one, in no database, on the side of the point.
    virtual std::unique_ptr<AcDbEntity> offsetCopy(double /*distance*/, const AcGePoint3d& /*side*/) const {
        return nullptr;
    }

    // Layer, colour, line type with its scale, and line weight.
    virtual void setPropertiesFrom(const AcDbEntity* source, bool doSubents = true);
    // The same from the current settings of a database; of the working one when null.
    void setDatabaseDefaults(AcDbDatabase* database = nullptr);

    // An entity without a layer gets the current one when it is appended; until then it draws on "0".
    AcDbObjectId layerId() const { return layer_; }
    CString layer() const;
    // `doSubents` is for classes whose pieces have layers and colours of their own.
    virtual void setLayer(AcDbObjectId layer, bool doSubents = true);
    // Looks in the entity's database, else in the working one. False, and no change, when there is no such layer.
    bool setLayer(const CString& name, bool doSubents = true);
    bool isOnLockedLayer() const;

    AcCmColor color() const { return color_; }
    int colorIndex() const { return color_.colorIndex(); }
    virtual void setColor(const AcCmColor& color, bool doSubents = true);
    void setColorIndex(int index, bool doSubents = true) { setColor(AcCmColor(index), doSubents); }

    // Null means by layer.
    AcDbObjectId linetypeId() const { return linetype_; }
    CString linetype() const;
    void setLinetype(AcDbObjectId linetype);
    bool setLinetype(const CString& name);
    double linetypeScale() const { return linetypeScale_; }
    void setLinetypeScale(double scale);

    int lineWeight() const { return lineWeight_; }
    void setLineWeight(int weight);
    AcCmTransparency transparency() const { return transparency_; }
    void setTransparency(const AcCmTransparency& transparency);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);

private:
    AcDbObjectId layer_;
    AcDbObjectId linetype_;
    AcCmColor color_;
    AcCmTransparency transparency_;
    double linetypeScale_ = 1;
    short lineWeight_ = AcDb::kLnWtByLayer;
    bool visible_ = true;
};

// A curve gives its lines and arcs, in order and joined end to end, through `segments`; all else follows from them.
// Lengths and areas are those of the plan. A class that draws more than its curve must override `segments`.
class AcDbCurve : public AcDbClass<AcDbCurve, AcDbEntity> {
public:
    virtual AcGePoint3d startPoint() const;
    virtual AcGePoint3d endPoint() const;
    virtual bool isClosed() const;
    double length() const;
    // Never negative. An open curve counts as closed by its chord.
    double getArea() const;
    // `extend` applies to a curve that is one line or one arc.
    AcGePoint3d getClosestPointTo(const AcGePoint3d& point, bool extend = false) const;
    // The length from the start to the curve's nearest point.
    double getDistAtPoint(const AcGePoint3d& point) const;
};
