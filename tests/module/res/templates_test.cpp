// Opens every registered template, the module's too, and looks for what a person would see as a fault.
#include <dlfcn.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QTabWidget>

#include "host/ui/peer.h"
#include "support/dialog_bench.h"
#include "support/places.h"

using namespace ui;

namespace {

using Faults = std::set<std::string>;

constexpr int kSampleId = 1;
constexpr QSize kSmallScreen(1280, 760);

// Holds every kind of control, so that the layer itself is checked too.
Template SampleTemplate() {
    return {kSampleId, L"控件样例",
            Column{Row{Group{L"尺寸", Form{{L"高度：", Combo{10, {L"当前层高", L"2700"}}, L"格数：",
                                            Edit{11, L"6"}.WithSpin(12)},
                                           {L"材料：", DropList{13}, L"墙长度：", Edit{14, L"3000"}.ReadOnly()},
                                           {Row{Radio{15, L"内墙"}, Radio{16, L"外墙"}, Check{17, L"均分"}}},
                                           {Row{Button{18, L"左"}, Button{19, L"中"}, Button{20, L"交换"}}}}},
                       Canvas{21, 120, 100}},
                   Tabs{22,
                        {Page{L"列表", Row{List{23, {L"120  120"}}, CheckList{24, {L"编号", L"宽度"}}, Tree{25}}},
                         Page{L"文字", Row{TextArea{26}, Slot{27, 100, 60}}}}},
                   FoldGroup{28, L"保温层",
                             Label{29, L"注：此表按《房产测量规范》方法计算获得，较长的说明会自动折行。"}.Wraps(40)},
                   Toolbar{ToolRadio{30, "pick", L"拾取"}, Separator{}, Tool{31, "help", L"帮助"}}, OkCancel{}}};
}
const Registration kTemplates{SampleTemplate};

void CheckNodes(const Node& node, std::set<int>& ids, Faults& faults) {
    for (const int id : {node.id, node.spinId}) {
        if (id != kNoId && !ids.insert(id).second) faults.insert("repeated id " + std::to_string(id));
    }
    if (!node.icon.empty() && !QFile::exists(QString::fromStdString(SourcePath("data/icons/" + node.icon + ".svg"))))
        faults.insert("missing icon " + node.icon);
    for (const Node& child : node.children)
        CheckNodes(child, ids, faults);
}

QRect PlaceOf(const QWidget& widget) {
    return {widget.mapTo(widget.window(), QPoint()), widget.size()};
}

bool IsClipped(const QWidget& widget) {
    const bool wraps = widget.hasHeightForWidth();
    const QSize needed = wraps ? QSize(0, widget.heightForWidth(widget.width())) : widget.minimumSizeHint();
    return widget.width() < needed.width() || widget.height() < needed.height() ||
           !widget.parentWidget()->rect().contains(widget.geometry());
}

// A box without text of its own is named by the label beside it, which must stand close enough to be read with it.
constexpr int kMostGapToLabel = 16;  // pixels

void CheckBoxLabels(const std::vector<const Peer*>& shown, Faults& faults) {
    for (const Peer* box : shown) {
        const auto* button = qobject_cast<const QAbstractButton*>(box->widget);
        if (box->kind != Kind::Check || !button || !button->text().isEmpty()) continue;
        // The box itself, which its cell may be wider than.
        const QRect place = PlaceOf(*box->widget);
        const int boxRight = place.left() + box->widget->sizeHint().width();
        for (const Peer* label : shown) {
            const QRect text = PlaceOf(*label->widget);
            if (label->kind != Kind::Label || !text.contains(text.left(), place.center().y()) || text.left() < boxRight)
                continue;
            if (text.left() - boxRight > kMostGapToLabel)
                faults.insert("label " + std::to_string(label->id) + " stands apart from " + std::to_string(box->id));
            break;
        }
    }
}

void CheckShownControls(const Peer& dialog, Faults& faults) {
    OpenWindows();  // lets the layout settle
    std::vector<const Peer*> shown;
    for (const auto& control : dialog.controls) {
        if (control->kind < Kind::Label || !control->widget->isVisible()) continue;
        const std::string name = std::to_string(control->id);
        if (IsClipped(*control->widget)) faults.insert("clipped " + name);
        for (const Peer* other : shown) {
            if (PlaceOf(*other->widget).intersects(PlaceOf(*control->widget)))
                faults.insert(name + " overlaps " + std::to_string(other->id));
        }
        shown.push_back(control.get());
    }
    CheckBoxLabels(shown, faults);
}

// A field for a number stretched across the dialog reads as one for a long text.
constexpr int kMostFieldStretch = 3;

std::set<int> StretchedFields(const Peer& dialog) {
    OpenWindows();
    std::set<int> stretched;
    for (const auto& control : dialog.controls) {
        if (control->kind == Kind::Edit && control->widget->isVisible() &&
            control->widget->width() > kMostFieldStretch * control->widget->sizeHint().width())
            stretched.insert(control->id);
    }
    return stretched;
}

class Templates : public DialogBench {
protected:
    static Faults FaultsOf(const Template& layout, const std::function<void(CDialog&)>& spoil = {}) {
        Faults faults;
        std::set<int> ids;
        CheckNodes(layout.content, ids, faults);
        CDialog dialog(layout);
        dialog.Create();
        if (spoil) spoil(dialog);
        Shoot("template_" + std::to_string(layout.id));
        const Peer& peer = *dialog.GetPeer();
        if (peer.widget->size().boundedTo(kSmallScreen) != peer.widget->size())
            faults.insert("larger than a small screen");
        CheckShownControls(peer, faults);
        for (QTabWidget* tabs : peer.widget->findChildren<QTabWidget*>()) {
            for (int page = 1; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                CheckShownControls(peer, faults);
            }
        }
        return faults;
    }
};

TEST_F(Templates, EveryOneIsTidy) {
    const std::string program = ProgramPath();
    ASSERT_TRUE(dlopen((program.substr(0, program.rfind('/')) + "/kyv_varnel.arx").c_str(), RTLD_NOW)) << dlerror();
    std::set<int> ids;
    for (const Template* layout : AllTemplates()) {
        SCOPED_TRACE(std::to_string(layout->id) + " " + layout->caption.Utf8());
        EXPECT_TRUE(ids.insert(layout->id).second) << "two templates have this id";
        EXPECT_THAT(FaultsOf(*layout), testing::IsEmpty());
    }
}

// The stairs' dialogs hold numbers only, beside a wide preview and wide option groups.
TEST_F(Templates, StairFieldsKeepTheirWidth) {
    const std::string program = ProgramPath();
    ASSERT_TRUE(dlopen((program.substr(0, program.rfind('/')) + "/kyv_varnel.arx").c_str(), RTLD_NOW)) << dlerror();
    int stairs = 0;
    for (const Template* layout : AllTemplates()) {
        const CString& caption = layout->caption;
        if (!caption.EndsWith(L"楼梯") && !caption.EndsWith(L"梯段")) continue;
        SCOPED_TRACE(caption.Utf8());
        ++stairs;
        CDialog dialog(*layout);
        dialog.Create();
        EXPECT_THAT(StretchedFields(*dialog.GetPeer()), testing::IsEmpty());
    }
    EXPECT_GE(stairs, 12);
}

// The stair height, step count and step height labels of every stair dialog that has them say how the three follow
// each other.
TEST_F(Templates, StairRiseLabelsCarryTheirTips) {
    const std::string program = ProgramPath();
    ASSERT_TRUE(dlopen((program.substr(0, program.rfind('/')) + "/kyv_varnel.arx").c_str(), RTLD_NOW)) << dlerror();
    const std::map<int, CString> tips = {
        {5112, L"楼梯高度始终等于所有踏步的高度总和，改变楼梯高度将使踏步数变化,同时可能微调踏步高度"},
        {5100, L"改变踏步数将使踏步高度反向变化"},
        {5101, L"输入一个大概的近似踏步高度，系统将自动设置正确值；改变踏步高度将引起踏步数反向变化"}};
    for (const Template* layout : AllTemplates()) {
        const CString& caption = layout->caption;
        if (!caption.EndsWith(L"楼梯") && !caption.EndsWith(L"梯段")) continue;
        CDialog dialog(*layout);
        dialog.Create();
        for (const auto& [id, tip] : tips) {
            if (!dialog.Item(id).IsWindow()) continue;
            EXPECT_EQ(dialog.Item(id).GetToolTip().Utf8(), tip.Utf8()) << caption.Utf8() << " " << id;
        }
    }
}

// Whether the whole text shows in the field, none of it scrolled away.
bool ShowsWhole(QLineEdit& field, const QString& text) {
    field.setText(text);
    QStyleOptionFrame frame;
    frame.initFrom(&field);
    frame.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &field);
    const QRect inside = field.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &field);
    constexpr int kTextMargins = 2 * 2;  // a line edit's own, on either side
    return field.fontMetrics().horizontalAdvance(text) <= inside.width() - kTextMargins;
}

// A drawing made elsewhere often keeps four decimals (LUPREC 4), which the dormer's sizes are shown with.
TEST_F(Templates, DormerSizesShowFourDecimals) {
    constexpr int kDormer = 5054;
    const std::string program = ProgramPath();
    ASSERT_TRUE(dlopen((program.substr(0, program.rfind('/')) + "/kyv_varnel.arx").c_str(), RTLD_NOW)) << dlerror();
    const auto templates = AllTemplates();
    const auto dormer = std::ranges::find_if(templates, [](const Template* layout) { return layout->id == kDormer; });
    ASSERT_NE(dormer, templates.end());
    CDialog dialog(**dormer);
    dialog.Create();
    OpenWindows();
    int fields = 0;
    for (const auto& control : dialog.GetPeer()->controls) {
        auto* field = qobject_cast<QLineEdit*>(control->widget);
        if (control->kind != Kind::Edit || !field) continue;
        ++fields;
        EXPECT_TRUE(ShowsWhole(*field, "1200.0000")) << control->id;
    }
    EXPECT_EQ(fields, 10);
}

TEST_F(Templates, FaultsAreFound) {
    const Template faulty{kNoId, L"",
                          Column{Row{Label{10, L"很长的文字"}, Edit{11}, Edit{12}, Tool{12, "none", L""}},
                                 Form{{Check{13, L""}, Label{14, L"标注路径"}}, {L"很长很长很长的文字：", Edit{15}}}}};
    const auto spoil = [](CDialog& dialog) {
        dialog.Item(10).GetPeer()->widget->setFixedWidth(10);
        OpenWindows();
        dialog.Item(12).GetPeer()->widget->move(dialog.Item(11).GetPeer()->widget->pos());
    };
    EXPECT_THAT(FaultsOf(faulty, spoil), testing::IsSupersetOf({"clipped 10", "12 overlaps 11", "repeated id 12",
                                                                "missing icon none", "label 14 stands apart from 13"}));
    CDialog wide(Template{kNoId, L"", Column{Form{{L"高度：", Edit{10}}}, Canvas{11, 600, 20}}});
    wide.Create();
    EXPECT_THAT(StretchedFields(*wide.GetPeer()), testing::ElementsAre(10));
}

}  // namespace
