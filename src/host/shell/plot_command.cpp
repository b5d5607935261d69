#include "host/shell/plot_command.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "host/base/file.h"
#include "host/commands/file_commands.h"
#include "host/commands/host_commands.h"
#include "host/db/database.h"
#include "host/db/layout.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/graphics.h"
#include "host/editor/paper_space.h"
#include "host/editor/plot_style.h"
#include "host/editor/prompts.h"
#include "host/ui/paint/primitive_painter.h"

namespace {

// The PDF's coordinates are whole hundredths of a millimetre, finer than any printer shows; curves and dashes are as
// fine as the dots of a printer of 600 dots an inch.
constexpr int kPixelsPerInch = 2540;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPixelsPerMillimetre = kPixelsPerInch / kMillimetresPerInch;
constexpr double kPixelsPerDot = kPixelsPerInch / 600.0;

// What goes on the paper: a box of the drawing's units in the world, and how many of them make a millimetre.
struct Sheet {
    double width = 420;  // millimetres
    double height = 297;
    AcDbExtents area;  // world coordinates of the current space
    double unitsPerMillimetre = 1;
    PlotStyle ink = PlotStyle::AsShown;
};

// Only what lies on a layer that plots reaches the paper.
PrimitiveHandler Plotted(PrimitiveHandler paint, std::vector<AcDbObjectId> frozen = {}) {
    return [paint = std::move(paint), frozen = std::move(frozen)](const Primitive& primitive) {
        const TAcDbObjectPtr<AcDbLayerTableRecord> layer(primitive.traits.layer);
        if (layer && !layer->isPlottable) return;
        if (std::ranges::count(frozen, primitive.traits.layer) > 0) return;
        paint(primitive);
    };
}

// A viewport's clip hides a text that lies wholly outside it, but the PDF would still hold it as text that a search
// finds and a copy takes: such a text is left out. `through` counts pixels from the viewport's corner.
PrimitiveHandler InsideViewport(const Projection& through, PrimitiveHandler paint) {
    return [&through, paint = std::move(paint)](const Primitive& primitive) {
        if (primitive.kind == Primitive::Kind::Text) {
            const AcDbExtents box = through.PixelBox(primitive.extents());
            if (box.maxPoint().x < 0 || box.maxPoint().y < 0 || box.minPoint().x > through.Width() ||
                box.minPoint().y > through.Height())
                return;
        }
        paint(primitive);
    };
}

// Whole pixels, as the painter's coordinates are on paper.
QRectF PixelArea(const Projection& paper, const AcDbExtents& world) {
    const AcDbExtents box = paper.PixelBox(world);
    return QRectF(QPointF(std::round(box.minPoint().x), std::round(box.minPoint().y)),
                  QPointF(std::round(box.maxPoint().x), std::round(box.maxPoint().y)));
}

View ViewOf(const Sheet& sheet) {
    View view;
    view.centerX = sheet.area.Center().x;
    view.centerY = sheet.area.Center().y;
    view.height = sheet.height * sheet.unitsPerMillimetre;
    return view;
}

// The model through each viewport that is on, clipped to it, then the paper space over it.
void PaintLayout(QPainter& painter, const Projection& paper, AcDbObjectId block, const PaintStyle& style) {
    AcDbDatabase& database = *block.database();
    for (const AcDbObjectId id : ViewportsOf(block)) {
        const TAcDbObjectPtr<AcDbViewport> viewport(id);
        if (!ShowsModel(*viewport)) continue;
        const QRectF area = PixelArea(paper, viewport->geomExtents());
        if (area.width() < 1 || area.height() < 1) continue;
        const View view = ViewOfViewport(*viewport);
        const Projection through(view, area.width(), area.height());
        painter.save();
        painter.setClipRect(area);
        painter.translate(area.topLeft());
        PrimitivePainter brush(painter, through, style);
        AcDbObjectIdArray shown = database.entities();
        // A layer frozen in the viewport hides the whole of each entity on it, as a frozen layer does.
        std::erase_if(shown, [&](AcDbObjectId entityId) {
            const TAcDbObjectPtr<AcDbEntity> entity(entityId);
            return entity && viewport->isLayerFrozenInViewport(entity->layerId());
        });
        DrawEntities(shown, OptionsFor(view),
                     Plotted(InsideViewport(through, brush.Handler()), viewport->frozenLayers));
        painter.restore();
    }
    AcDbObjectIdArray paperObjects = database.entities(block);
    PrimitivePainter brush(painter, paper, style);
    DrawEntities(paperObjects, OptionsFor(paper.GetView()), Plotted(brush.Handler()));
}

FileResult WritePdf(const Sheet& sheet, const CString& path) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&bytes);
        writer.setResolution(kPixelsPerInch);
        writer.setPageSize(QPageSize(QSizeF(sheet.width, sheet.height), QPageSize::Millimeter));
        writer.setPageMargins({});
        writer.setCreator("Varnel");
        QPainter painter(&writer);
        const Projection paper(ViewOf(sheet), sheet.width * kPixelsPerMillimetre, sheet.height * kPixelsPerMillimetre);
        // Only what lies inside the area reaches the paper.
        painter.setClipRect(PixelArea(paper, sheet.area));
        const PaintStyle style{.background = 0xFFFFFF,
                               .pixelsPerMillimetre = kPixelsPerMillimetre,
                               .weights = &PlotWeights(),
                               .ink = sheet.ink,
                               .pixelsPerDot = kPixelsPerDot};
        const AcDbObjectId space = CurrentSpaceId();
        if (IsLayoutCurrent()) {
            PaintLayout(painter, paper, CurrentPaperBlock(), style);
        } else {
            PrimitivePainter brush(painter, paper, style);
            DrawEntities(acdbCurDwg()->entities(space), OptionsFor(paper.GetView()), Plotted(brush.Handler()));
        }
    }
    return WriteWholeFile(path, std::string_view(bytes.data().constData(), bytes.data().size()));
}

// The paper that a prompt offers: the layout's own, else A3 lying.
struct SuggestedPaper {
    PaperSize paper{L"A3", 420, 297};
    bool portrait = false;
};

SuggestedPaper PaperOfLayout(AcDbObjectId layoutId) {
    const TAcDbObjectPtr<AcDbLayout> layout(layoutId);
    if (!layout || layout->isModel()) return {};
    const PaperSize* standard = StandardPaper(layout->paperWidth, layout->paperHeight);
    if (!standard) return {{L"", layout->paperWidth, layout->paperHeight}};
    return {*standard, layout->paperWidth < layout->paperHeight};
}

// A sheet of the offered sizes, or the suggested one on Enter; lying or upright.
std::optional<PaperSize> AskPaper(const SuggestedPaper& suggested) {
    const bool custom = CString(suggested.paper.name).IsEmpty();
    const CString shown =
        custom ? Format(L"%g×%g", suggested.paper.width, suggested.paper.height) : CString(suggested.paper.name);
    CString choice;
    acedInitGet(0, L"A4 A3 A2 A1 A0");
    const int status = acedGetKword(Format(L"\n图纸尺寸 [A4/A3/A2/A1/A0] <%s>: ", shown), choice);
    if (status == RTCAN) return std::nullopt;
    if (choice.IsEmpty() && custom) return suggested.paper;
    if (choice.IsEmpty()) choice = suggested.paper.name;
    PaperSize paper = *std::ranges::find_if(kPaperSizes, [&](const PaperSize& each) { return choice == each.name; });
    acedInitGet(0, L"Landscape Portrait");
    const CString prompt = Format(L"\n图纸方向 [横向(L)/纵向(P)] <%s>: ", suggested.portrait ? L"纵向" : L"横向");
    const int turned = acedGetKword(prompt, choice);
    if (turned == RTCAN) return std::nullopt;
    if (choice == L"Portrait" || (turned == RTNONE && suggested.portrait)) std::swap(paper.width, paper.height);
    return paper;
}

// 1:n, or as large as fits when the answer is F. Nothing after Esc.
std::optional<double> AskScale(double suggested, bool fitsByDefault, double fitting) {
    for (;;) {
        double scale = 0;
        acedInitGet(RSG_NOZERO | RSG_NONEG, L"Fit");
        const CString shown = fitsByDefault ? CString(L"布满") : Format(L"1:%g", suggested);
        const int status = acedGetReal(Format(L"\n输出比例 1:n，输入 n 或 [布满(F)] <%s>: ", shown), scale);
        if (status == RTCAN) return std::nullopt;
        if (status == RTKWORD || (status == RTNONE && fitsByDefault)) return fitting;
        if (status == RTNONE) return suggested;
        if (status == RTNORM) return scale;
    }
}

// Colour as shown or monochrome; the suggested one on Enter.
std::optional<PlotStyle> AskStyle(PlotStyle suggested) {
    CString choice;
    acedInitGet(0, L"Color Monochrome");
    const bool black = suggested == PlotStyle::Monochrome;
    const int status = acedGetKword(Format(L"\n打印样式 [彩色(C)/单色(M)] <%s>: ", black ? L"单色" : L"彩色"), choice);
    if (status == RTCAN) return std::nullopt;
    if (choice.IsEmpty()) return suggested;
    return choice == L"Monochrome" ? PlotStyle::Monochrome : PlotStyle::AsShown;
}

PlotStyle StyleOfLayout(AcDbObjectId layoutId) {
    const TAcDbObjectPtr<AcDbLayout> layout(layoutId);
    return layout && layout->monochrome ? PlotStyle::Monochrome : PlotStyle::AsShown;
}

// The area to plot; the layout's paper or the model's extents unless a window is asked for.
std::optional<AcDbExtents> AskArea() {
    AcDbDatabase& database = *acdbCurDwg();
    CString choice;
    const bool layout = IsLayoutCurrent();
    acedInitGet(0, layout ? L"Layout Window" : L"Extents Window");
    const CString prompt = layout ? L"\n输出区域 [布局(L)/窗口(W)] <布局>: " : L"\n输出区域 [范围(E)/窗口(W)] <范围>: ";
    if (acedGetKword(prompt, choice) == RTCAN) return std::nullopt;
    if (choice == L"Window") {
        AcGePoint3d first;
        AcGePoint3d second;
        if (acedGetPoint(nullptr, L"\n指定第一个角点: ", first) != RTNORM) return std::nullopt;
        if (acedGetCorner(first, L"\n指定对角点: ", second) != RTNORM) return std::nullopt;
        const AcDbExtents box(acedTrans(first, CoordSystem::User, CoordSystem::World),
                              acedTrans(second, CoordSystem::User, CoordSystem::World));
        if (box.Width() > 0 && box.Height() > 0) return box;
        acutPrintf(L"\n窗口的宽度和高度不能为零。\n");
        return std::nullopt;
    }
    if (layout) {
        const TAcDbObjectPtr<AcDbLayout> sheet(CurrentLayoutId());
        const AcDbLayout paper = sheet ? *sheet : AcDbLayout();
        return AcDbExtents(AcGePoint3d(), AcGePoint3d(paper.paperWidth, paper.paperHeight, 0));
    }
    const AcDbExtents all = database.extents(CurrentSpaceId());
    if (all.IsEmpty()) acutPrintf(L"\n图形是空的，没有可输出的对象。\n");
    return all.IsEmpty() ? std::nullopt : std::optional(all);
}

void Plot() {
    if (!acdbCurDwg()) return;
    const auto area = AskArea();
    if (!area) return;
    const auto paper = AskPaper(IsLayoutCurrent() ? PaperOfLayout(CurrentLayoutId()) : SuggestedPaper());
    if (!paper) return;
    const double fitting = std::max(area->Width() / paper->width, area->Height() / paper->height);
    const auto scale = AskScale(1, !IsLayoutCurrent(), fitting);
    if (!scale) return;
    const auto ink = AskStyle(IsLayoutCurrent() ? StyleOfLayout(CurrentLayoutId()) : PlotStyle::AsShown);
    if (!ink) return;
    const auto path = AskFilePath({L"输出到 PDF 文件", L"PDF 文件 (*.pdf)|*.pdf||", {}, L".pdf"}, FileUse::Save);
    if (!path) return;
    const Sheet sheet{paper->width, paper->height, *area, *scale, *ink};
    if (const FileResult written = WritePdf(sheet, *path); !written) return ReportFailure(written.error);
    acutPrintf(L"\n已输出到 %s，比例 1:%g。\n", *path, *scale);
}

// The current layout's paper, which its sheet shows and PLOT offers.
void PageSetup() {
    if (!acdbCurDwg()) return;
    if (!IsLayoutCurrent()) {
        acutPrintf(L"\n模型空间没有图纸，请先切换到布局。\n");
        return;
    }
    const auto paper = AskPaper(PaperOfLayout(CurrentLayoutId()));
    if (!paper) return;
    const auto ink = AskStyle(StyleOfLayout(CurrentLayoutId()));
    if (!ink) return;
    SetLayoutPaper(CurrentLayoutId(), paper->width, paper->height);
    if (TAcDbObjectPtr<AcDbLayout> layout(CurrentLayoutId(), AcDb::kForWrite); layout)
        layout->monochrome = *ink == PlotStyle::Monochrome;
    acutPrintf(L"\n图纸 %s，%g×%g 毫米，%s。\n", paper->name, paper->width, paper->height,
               *ink == PlotStyle::Monochrome ? L"单色" : L"彩色");
    acedUpdateDisplay();
}

}  // namespace

void RegisterPlotCommand() {
    acedRegCmds().addCommand(kHostCommandGroup, L"PLOT", ACRX_CMD_MODAL, Plot);
    acedRegCmds().addCommand(kHostCommandGroup, L"PAGESETUP", ACRX_CMD_MODAL, PageSetup);
}
