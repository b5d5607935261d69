// Objects laid along a path: a copy of the path, or the path of another object (a path surface, handrail or slope
// roof) that they are bound to and follow through its edits, moves and undo. When that object is erased they stay
// where they were.
#pragma once

#include "package/entities/entity_base.h"

// More copies than this along one path are not drawn: a path typed far too long must not exhaust the memory.
inline constexpr int kMostCopiesAlongAPath = 100000;

// Places along a path by the distance from its start.
class PathWalker {
public:
    explicit PathWalker(const TGGePoly2D& path);
    double Length() const { return total_; }
    AcGePoint3d PointAt(double distance) const;
    // The direction in plan of the path there.
    AcGeVector3d TangentAt(double distance) const;

private:
    int SegmentAt(double& distance) const;

    std::vector<TGGeCurveSegment> segments_;
    std::vector<double> starts_;
    double total_ = 0;
};

class TPathFollower {
public:
    virtual ~TPathFollower() = default;

    // The path in the world; empty when there is none.
    const TGGePoly2D& GetFollowedPath() const { return path_; }
    void SetFollowedPath(const TGGePoly2D& path) { path_ = path; }
    AcDbObjectId GetBindObject() const { return bound_; }
    bool IsBind() const { return !bound_.isNull(); }
    // Takes the object's path; false for an object that has none.
    bool SetBindObject(AcDbObjectId object);

    static TPathFollower* Cast(AcDbObject* object) { return dynamic_cast<TPathFollower*>(object); }
    static const TPathFollower* Cast(const AcDbObject* object) { return dynamic_cast<const TPathFollower*>(object); }

protected:
    void BindingFields(FieldVisitor& fields);
    // A bound object's path when it can be read, else the own path moved by the matrix.
    void FollowTransform(const AcGeMatrix3d& matrix);

private:
    TGGePoly2D path_;
    AcDbObjectId bound_;
};

// Keeps bound objects on the paths of what they follow, in every drawing. Further calls do nothing.
void InstallPathBindings();
