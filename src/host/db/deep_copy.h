// Copying objects with their links, within a drawing and between drawings.
#pragma once

#include "host/db/database.h"

// Copies entities into a block (or the model space) of any database, in the order given, and transforms the copies.
// Ids in fields and extended data are remapped: to the copy, when their object was copied too; else table records are
// brought along by name, and other links stay within one database and become null across two.
AcDbIdMapping DeepCopy(const AcDbObjectIdArray& entities, AcDbObjectId targetBlock, const AcGeMatrix3d& transform = {});
// The same, each copy first converted to another unit by ConvertUnits.
AcDbIdMapping DeepCopy(const AcDbObjectIdArray& entities, AcDbObjectId targetBlock, double unitRatio,
                       const AcGeMatrix3d& transform);

// Converts an entity to a drawing of another unit, about the world origin: a length of 1 becomes `ratio`, with every
// field that is a length. By default that is a scaling; the package gives its objects' print scales too.
void ConvertUnits(AcDbEntity& entity, double ratio);
void SetUnitConversion(std::function<void(AcDbEntity&, double)> convert);

// How the table records of another drawing are named where they are brought, and whether a block of a loaded external
// reference comes along as an ordinary block of the reference's contents.
struct RecordNaming {
    std::function<CString(const AcDbSymbolTableRecord&)> name;  // the record's own name when empty
    bool bindsReferences = false;
    // A record of the target that a new record is made from in place of the source, such as the dependent layer that
    // stands for the source here; the source itself when empty or null.
    std::function<AcDbObjectId(const AcDbSymbolTableRecord&)> model;
};
// The copies are converted to another unit by ConvertUnits when `unitRatio` is not 1.
AcDbIdMapping DeepCopy(const AcDbObjectIdArray& entities, AcDbObjectId targetBlock, const RecordNaming& naming,
                       double unitRatio = 1);

// A new drawing whose model space holds a block's contents, with the block's origin as INSBASE. Null for no block.
std::unique_ptr<AcDbDatabase> Wblock(AcDbObjectId block);
// A new drawing of the entities, moved so that `base` becomes the origin.
std::unique_ptr<AcDbDatabase> Wblock(const AcDbObjectIdArray& entities, const AcGePoint3d& base);
// A new drawing with the source's model space, header variables, layers and named objects.
std::unique_ptr<AcDbDatabase> Wblock(const AcDbDatabase& source);

// Defines a block of the target from the source's model space and INSBASE, both converted by `scale` (UnitRatio gives
// the target's unit). A block of that name is redefined.
AcDbObjectId InsertAsBlock(AcDbDatabase& target, const CString& name, const AcDbDatabase& source, double scale = 1);

// What one unit of `from` measures in units of `to`, by their INSUNITS: 1000 from metres to millimetres. A drawing
// without a unit, or with one of no fixed length, is taken to share the other's.
double UnitRatio(const AcDbDatabase& from, const AcDbDatabase& to);

// Imports the table records that an object names in other databases, and makes it name the target's.
void ImportRecordsOf(AcDbObject& object, AcDbDatabase& target);
