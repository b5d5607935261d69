// What duplicate removal knows of an object, the pairs of overlapping package objects that the review steps through,
// and the tests that decide whether two objects are duplicates.
#pragma once

#include <vector>

#include "host/db/object_id.h"
#include "host/geometry/point.h"
#include "host/geometry/poly2d.h"

enum DupKind : int {
    kDupNone = -1,
    kDupText = 1,
    kDupBlock = 2,
    kDupWall = 3,
    kDupColumn = 4,
    kDupOpening = 5,
    kDupSpace = 6,
    kDupLine = 7,
    kDupPolyline = 8,
    kDupArc = 9,
};

// One object under test. For arcs and circles both corners are the centre, and the angles run upwards: a circle goes
// from -2π to 2π, an arc over angle 0 starts below 0.
struct TEntity {
    TEntity() = default;
    explicit TEntity(AcDbObjectId id);

    int kind = kDupNone;
    AcDbObjectId entity;
    AcGePoint3d minPoint;
    AcGePoint3d maxPoint;
    AcDbObjectId layerId;
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
};

// Two overlapping walls, columns, openings or rooms: `first` was read first.
struct TGroup {
    int kind = kDupNone;
    AcDbObjectId first;
    AcDbObjectId second;
};

// The pairs in review, walked with one index over walls, openings, columns and rooms in that order.
struct DupPairs {
    std::vector<TGroup> walls, openings, columns, spaces;

    int Count() const;
    // Kind -1 for an index that names no pair.
    TGroup At(int index) const;
    void RemoveAt(int index);
    std::vector<TGroup>& Of(int kind);
    void Clear();
};

inline DupPairs g_dupPairs;
inline int g_nDupWallsRemoved = 0;
inline int g_nDupOpeningsRemoved = 0;
inline int g_nDupColumnsRemoved = 0;
inline int g_nDupSpacesRemoved = 0;
inline bool g_bDupSameLayer = false;  // set while a pass compares within layers
// Walls that stand on one another are no overlap.
inline bool g_bCheckWallDup3D = true;

// The test of `current` against `kept`, of one kind; the arc test is not symmetric.
bool IsDuplicateRecord(const TEntity& current, const TEntity& kept);
// Erases those of the records, all of one kind, that duplicate another; the list keeps the others. How many it erased.
unsigned RemoveDuplicateRecords(std::vector<TEntity>& records, bool sameLayer);

bool IsIdenticalWall(AcDbObjectId a, AcDbObjectId b);
bool IsIdenticalColumn(AcDbObjectId a, AcDbObjectId b);
bool IsIdenticalSpace(AcDbObjectId a, AcDbObjectId b);
// Both straight and parallel, or both arcs about one centre.
bool IsWallAxisAligned(AcDbObjectId a, AcDbObjectId b);
// A wall's outline, or the closed path of another package object; empty for any other object.
TGGePoly2D OutlineOf(AcDbObjectId id);
