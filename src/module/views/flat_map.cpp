// The picture travels from the viewed drawing to the new one in memory, and lasts until a new drawing has used it.
#include "module/views/commands.h"

#include <algorithm>
#include <map>
#include <optional>

#include "host/base/file.h"
#include "host/base/path.h"
#include "host/commands/file_commands.h"
#include "host/db/database.h"
#include "host/db/layout.h"
#include "host/db/objects.h"
#include "host/db/tables.h"
#include "host/db/text.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/paper_space.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "host/ui/choosers.h"
#include "module/views/flat_map_picture.h"
#include "package/services/config.h"
#include "package/services/data_files.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/registration.h"
#include "package/services/scoped.h"

namespace {

// Lines nearer than this, and turned by less than the angle, count as one when duplicates are removed.
constexpr double kDuplicateDistance = 6.0;
constexpr double kDuplicateDistanceInMetres = 0.006;
constexpr double kDuplicateAngle = 2.5 * kPi / 180;
constexpr double kMillimetresToMetres = 0.001;

// Where the picture is to go in the new drawing: the window of the view that IMap2DPrep saw last, and the picture
// that TMap2D took last, until a new drawing has drawn it.
struct FlatMapState {
    ViewWindow window;
    bool metres = false;       // the picture's coordinates are those of a drawing in metres
    double linetypeScale = 1;  // the viewed drawing's, so that the dashes come out as the view showed them
    std::optional<FlatPicture> picture;
};
FlatMapState g_flatMap;

// What a view of the space can show: in a plan, what the spatial index finds inside the window; in 3D, all.
AcDbObjectIdArray EntitiesInView(const View& view, const ViewWindow& window, AcDbObjectId space) {
    const AcDbDatabase& drawing = *acdbCurDwg();
    if (!view.IsPlan()) return EntitiesInDrawOrder(drawing, space);
    AcDbExtents box;
    const AcGeMatrix3d toWorld = view.DisplayToWorld();
    for (const double x : {window.lowerLeft.x, window.upperRight.x})
        for (const double y : {window.lowerLeft.y, window.upperRight.y})
            box.addPoint((toWorld * AcGePoint3d(x, y)).WithZ(0));
    AcDbObjectIdArray ids = drawing.query(box, space);
    SortInDrawOrder(drawing, ids, space);
    return ids;
}

// What a floating viewport shows of the model, as large as the sheet shows the viewport, taken onto the paper: the
// middle of its view to its centre, the height of its view to its height. What lies outside the viewport, or outside
// the sheet's window, is cut away.
void AddViewportPicture(const AcDbViewport& viewport, FlatPicture& sheet) {
    const double unitsPerPixel = sheet.window.unitsPerPixel;
    const double width = viewport.width() / unitsPerPixel, height = viewport.height() / unitsPerPixel;
    if (width < 1 || height < 1) return;
    const View view = ViewOfViewport(viewport);
    const AcDbObjectIdArray shown =
        EntitiesInView(view, WindowOfView(view, width, height), acdbCurDwg()->modelSpaceId());
    FlatPicture seen = PictureOfView(view, width, height, shown, viewport.frozenLayers);
    const AcGePoint3d paperCenter = viewport.centerPoint().WithZ(0);
    const AcGePoint3d& low = seen.window.lowerLeft;
    const AcGePoint3d& high = seen.window.upperRight;
    if (high.y <= low.y) return;
    const double scale = viewport.height() / (high.y - low.y);
    const AcGePoint3d viewCenter = low + (high - low) / 2;
    const AcGeMatrix3d toPaper = AcGeMatrix3d::translation(paperCenter - AcGePoint3d()) *
                                 AcGeMatrix3d::scaling(scale, scale, 1) *
                                 AcGeMatrix3d::translation(AcGePoint3d() - viewCenter.WithZ(0));
    const int firstLook = static_cast<int>(sheet.looks.size());
    sheet.looks.insert(sheet.looks.end(), seen.looks.begin(), seen.looks.end());
    for (FlatCurve& piece : seen.curves) {
        piece.curve.TransformBy(toPaper);
        piece.look += firstLook;
    }
    for (FlatText& text : seen.texts) {
        text.position = toPaper * text.position;
        text.height *= scale;
        text.look += firstLook;
    }
    const AcGeVector3d half(viewport.width() / 2, viewport.height() / 2, 0);
    AcDbExtents border(paperCenter - half, paperCenter + half);
    const ViewWindow& window = sheet.window;
    border = AcDbExtents(AcGePoint3d(std::max(border.minPoint().x, window.lowerLeft.x),
                                     std::max(border.minPoint().y, window.lowerLeft.y)),
                         AcGePoint3d(std::min(border.maxPoint().x, window.upperRight.x),
                                     std::min(border.maxPoint().y, window.upperRight.y)));
    KeepWithin(seen, border);
    sheet.curves.insert(sheet.curves.end(), seen.curves.begin(), seen.curves.end());
    sheet.texts.insert(sheet.texts.end(), seen.texts.begin(), seen.texts.end());
}

FlatPicture PictureOfCurrentView() {
    const View& view = CurrentView();
    const AcGePoint3d pixels = ViewportPixels();
    const AcDbObjectIdArray entities = EntitiesInView(view, WindowOfView(view, pixels.x, pixels.y), CurrentSpaceId());
    FlatPicture picture = PictureOfView(view, pixels.x, pixels.y, entities);
    // A sheet shows the model through the floating viewports that lie in its window.
    if (IsPaperSpaceCurrent())
        for (const AcDbObjectId id : entities)
            if (IsKindOf<AcDbViewport>(id))
                if (const TAcDbObjectPtr<AcDbViewport> viewport(id); viewport && ShowsModel(*viewport))
                    AddViewportPicture(*viewport, picture);
    // The frame of the window goes with the picture, on the layer current in the new drawing.
    picture.looks.push_back({});
    const int frame = static_cast<int>(picture.looks.size()) - 1;
    const AcGePoint3d& low = picture.window.lowerLeft;
    const AcGePoint3d& high = picture.window.upperRight;
    const AcGePoint3d corners[] = {low, {high.x, low.y}, high, {low.x, high.y}};
    for (int i = 0; i < 4; ++i)
        picture.curves.push_back({{corners[i], corners[(i + 1) % 4]}, frame});
    return picture;
}

// A path that is open as a drawing is in use, and is not overwritten.
bool CopyTemplate(const CString& path) {
    const std::optional<CString> found = KyvExport::FindFile(g_strDwtName);
    return found && !DocumentAt(path) && CopyWholeFile(*found, path);
}

void OpenWithCommand(const CString& path, const CString& command) {
    if (OpenDrawing(path)) acDocManagerPtr()->sendStringToExecute(curDoc(), command);
}

// The layer of a look in the current drawing. One that the template lacks takes the colour it had.
AcDbObjectId LayerOf(const FlatLook& look) {
    if (look.layer.IsEmpty()) return {};
    AcDbDatabase& drawing = *acdbCurDwg();
    if (const AcDbObjectId existing = drawing.layerId(look.layer)) return existing;
    const AcDbObjectId made = InitLayer(look.layer);
    if (TAcDbObjectPtr<AcDbLayerTableRecord> layer(made, AcDb::kForWrite); layer) layer->color = look.layerColor;
    return made;
}

void AddLooking(std::unique_ptr<AcDbEntity> entity, const FlatLook& look) {
    if (const AcDbObjectId layer = LayerOf(look)) entity->setLayer(layer);
    entity->setColor(look.color);
    if (!look.linetype.IsEmpty())
        if (const AcDbObjectId linetype = acdbCurDwg()->ensureLinetype(look.linetype)) {
            entity->setLinetype(linetype);
            entity->setLinetypeScale(look.linetypeScale);
        }
    KyvExport::AddToModelSpace(std::move(entity));
}

// Takes the picture's window to the remembered one: its upper left corner there, scaled to fit as well in width
// as in height.
AcGeMatrix3d Placement(const FlatPicture& picture) {
    const ViewWindow& seen = picture.window;
    const ViewWindow& window = g_flatMap.window;
    const AcGeVector3d size = seen.upperRight - seen.lowerLeft;
    const AcGeVector3d target = window.upperRight - window.lowerLeft;
    const double scale = size.x > 0 && size.y > 0 ? (target.x / size.x + target.y / size.y) / 2 : 1;
    const AcGePoint3d from(seen.lowerLeft.x, seen.upperRight.y);
    const AcGePoint3d to(window.lowerLeft.x, window.upperRight.y);
    return AcGeMatrix3d::translation(to - AcGePoint3d()) * AcGeMatrix3d::scaling(scale, scale, 1) *
           AcGeMatrix3d::translation(AcGePoint3d() - from);
}

void DrawPicture(const FlatPicture& picture) {
    const AcGeMatrix3d placement = Placement(picture);
    for (const FlatCurve& piece : picture.curves) {
        std::unique_ptr<AcDbEntity> curve = MakeCurveEntity(piece.curve);
        curve->transformBy(placement);
        AddLooking(std::move(curve), picture.looks[piece.look]);
    }
    for (const FlatText& seen : picture.texts) {
        auto text = std::make_unique<AcDbText>(seen.position, seen.text, seen.height, seen.rotation);
        text->widthFactor = seen.widthFactor;
        text->oblique = seen.oblique;
        text->mirroredInY = seen.mirrored;
        text->textStyle = acdbCurDwg()->textStyleId(seen.style);
        text->transformBy(placement);
        AddLooking(std::move(text), picture.looks[seen.look]);
    }
}

// Layer by layer, in the order of the layer table, the lines, arcs and circles of the model space that lie on one
// another become one. The drawing is walked once, and its curves parted by layer.
void RemoveDuplicateCurves() {
    const TPushPrec precision(DocGetCurMeterUnitDraw() ? kDuplicateDistanceInMetres : kDuplicateDistance,
                              kDuplicateAngle);
    AcDbDatabase& drawing = *acdbCurDwg();
    const AcDbObjectId modelSpace = drawing.modelSpaceId();
    std::map<AcDbObjectId, TPickEntSet> byLayer;
    for (const AcDbObjectId id : SelectAll(TRBList::Type(L"LINE,ARC,CIRCLE")))
        if (const TAcDbObjectPtr<AcDbEntity> curve(id); curve && curve->ownerId() == modelSpace)
            byLayer[curve->layerId()].Add(id);
    for (const CString& layer : TSymbolStringList(SymbolTable::Layer))
        if (const auto found = byLayer.find(drawing.layerId(layer)); found != byLayer.end())
            KyvExport::HandleCurveDup(found->second);
}

}  // namespace

void TMap2D() {
    g_flatMap.picture = PictureOfCurrentView();
    g_flatMap.metres = DocGetCurMeterUnitDraw();
    g_flatMap.linetypeScale = acdbCurDwg()->headerReal(L"LTSCALE");
    IMap2DPrep();
}

void IMap2DPrep() {
    const auto path = ChooseFileToSave({.title = L"输入新生成的文件名",
                                        .filter = L"图形(*" + DrawingExtension() + L")|*" + DrawingExtension() + L"||",
                                        .initialPath = SysVarText(L"DWGPREFIX"),
                                        .defaultExtension = DrawingExtension()});
    // A picture that no new drawing takes is dropped, so that no later drawing gets it.
    if (!path) {
        g_flatMap.picture.reset();
        return;
    }
    if (!CopyTemplate(*path)) {
        g_flatMap.picture.reset();
        acutPrintf(L"\n不能覆盖生成%s", *path);
        return;
    }
    g_flatMap.window = WindowOfView(CurrentView(), ViewportPixels().x, ViewportPixels().y);
    OpenWithCommand(*path, L"(C:" + GetFullCmdName(L"_IMap2D") + L")\n");
}

void IMap2D() {
    if (!g_flatMap.picture) return;
    const FlatPicture picture = *std::exchange(g_flatMap.picture, std::nullopt);
    const TPushAcadVar noSnaps(L"OSMODE", 0);
    acedCommandS(L".ZOOM", g_flatMap.window.lowerLeft, g_flatMap.window.upperRight);
    acdbCurDwg()->setHeaderReal(L"LTSCALE", g_flatMap.linetypeScale);
    DrawPicture(picture);
    // The template is in millimetres; the picture keeps the unit of the drawing it shows.
    if (g_flatMap.metres && DocSetCurMeterUnitDraw(true)) ScaleCurDwgHeights(kMillimetresToMetres);
    if (KyvExport::YesNoQuestion(L"\n是否进行消除重线", true) == 1) RemoveDuplicateCurves();
}
