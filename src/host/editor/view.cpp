#include "host/editor/view.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/paper_space.h"

namespace {

constexpr double kParallel = 1e-9;

int g_areaWidth = 1200;
int g_areaHeight = 800;

Viewport& CurrentViewport() {
    static Viewport withoutDocument;
    return curDoc() ? curDoc()->layout.Current() : withoutDocument;
}

AcGeMatrix3d ToWorld(CoordSystem system) {
    if (system == CoordSystem::User) return CurrentUcs();
    return system == CoordSystem::Display ? CurrentView().DisplayToWorld() : AcGeMatrix3d();
}

}  // namespace

bool View::IsPlan() const {
    return direction.z > 0 && direction.normal().Length2d() < kParallel;
}

AcGeMatrix3d View::DisplayToWorld() const {
    const AcGeVector3d toViewer = direction.isZeroLength() ? AcGeVector3d::kZAxis : direction.normal();
    const bool vertical = toViewer.Length2d() < kParallel;
    const AcGeVector3d right = vertical ? AcGeVector3d::kXAxis : AcGeVector3d::kZAxis.crossProduct(toViewer).normal();
    AcGeMatrix3d untwisted;
    untwisted.setCoordSystem({}, right, toViewer.crossProduct(right), toViewer);
    return untwisted * AcGeMatrix3d::rotation(-twist);
}

AcGeMatrix3d View::WorldToDisplay() const {
    return DisplayToWorld().inverse();
}

View& CurrentView() {
    return IsLayoutCurrent() ? LayoutView() : CurrentViewport().view;
}

void SetDrawingAreaSize(int width, int height) {
    g_areaWidth = width;
    g_areaHeight = height;
}

AcGePoint3d DrawingAreaPixels() {
    return {std::max(1.0, double(g_areaWidth)), std::max(1.0, double(g_areaHeight))};
}

AcGePoint3d ViewportPixels() {
    double left = 0, bottom = 0, right = 1, top = 1;
    if (curDoc()) CurrentViewportArea(left, bottom, right, top);
    return {std::max(1.0, (right - left) * g_areaWidth), std::max(1.0, (top - bottom) * g_areaHeight)};
}

double PixelSize() {
    return CurrentView().height / ViewportPixels().y;
}

AcGeMatrix3d CurrentUcs() {
    AcGeMatrix3d ucs;
    const AcDbDatabase* database = acdbCurDwg();
    if (!database || IsPaperSpaceCurrent()) return ucs;  // paper space keeps to the world
    const AcGeVector3d xAxis = database->headerPoint(L"UCSXDIR").asVector().normal();
    const AcGeVector3d zAxis = xAxis.crossProduct(database->headerPoint(L"UCSYDIR").asVector()).normal();
    if (!zAxis.isZeroLength())
        ucs.setCoordSystem(database->headerPoint(L"UCSORG"), xAxis, zAxis.crossProduct(xAxis), zAxis);
    return ucs;
}

void SetCurrentUcs(const AcGeMatrix3d& ucsToWorld) {
    AcDbDatabase* database = acdbCurDwg();
    if (!database || ucsToWorld == CurrentUcs() || IsPaperSpaceCurrent()) return;
    database->setHeaderPoint(L"UCSORG", ucsToWorld.Origin());
    database->setHeaderPoint(L"UCSXDIR", AcGePoint3d::kOrigin + ucsToWorld.XAxis());
    database->setHeaderPoint(L"UCSYDIR", AcGePoint3d::kOrigin + ucsToWorld.YAxis());
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
}

bool IsWorldUcs() {
    return CurrentUcs() == AcGeMatrix3d::kIdentity;
}

AcGePoint3d acedTrans(const AcGePoint3d& point, CoordSystem from, CoordSystem to, bool displacement) {
    const AcGeMatrix3d matrix = ToWorld(to).inverse() * ToWorld(from);
    return displacement ? AcGePoint3d::kOrigin + matrix * point.asVector() : matrix * point;
}

AcGePoint3d WorldPointAt(double displayX, double displayY) {
    const AcGeMatrix3d display = CurrentView().DisplayToWorld();
    const AcGeMatrix3d ucs = CurrentUcs();
    const AcGePoint3d point = display * AcGePoint3d(displayX, displayY);
    const double slope = display.ZAxis().dotProduct(ucs.ZAxis());
    if (std::abs(slope) < kParallel) return point;
    return point + display.ZAxis() * ((ucs.Origin() - point).dotProduct(ucs.ZAxis()) / slope);
}
