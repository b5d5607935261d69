/*
 * Gives a new drawing the layers of the standard and a tree of layer groups. Build reads three
 * files of the system folder into the builder's members: the keys to leave out, the standard's
 * rows and the groups. For an unsaved drawing it then makes the layers, the group filters and the
 * filters' contents. The order counts: the excluded keys must be known before the rows are read,
 * and layers and filters must exist before AssignLayers looks them up by name. A file that cannot
 * be read is reported, and the remaining steps still run.
 */
#include "module/layers/layer_groups.h"

#include <algorithm>
#include <set>

#include "host/base/file.h"
#include "host/base/home.h"
#include "host/base/path.h"
#include "host/base/unreadable_files.h"
#include "host/db/database.h"
#include "host/db/layer_filters.h"
#include "host/editor/document.h"
#include "host/ui/message_box.h"
#include "module/layers/layer_attributes.h"
#include "module/layers/layer_standard_files.h"
#include "module/layers/layer_states.h"
#include "package/services/layers.h"
#include "package/services/xml.h"

namespace {

constexpr const wchar_t* kNotCreatedFile = L"OrmakNotCreat.txt";
constexpr const wchar_t* kGroupsFile = L"LayerGroup.XML";
// As the first line of the not-created file, this turns off the making of layers but not of
// groups.
constexpr const wchar_t* kNoLayersWanted = L"是否需要生成图层_No";
constexpr const wchar_t* kRootGroup = L"全部";

// At start the file is named with the others that could not be read; later in a box of its own.
void Unreadable(const CString& path, const CString& sentence) {
    if (!NoteUnreadableFileInWords(path, sentence)) AfxMessageBox(sentence);
}

void Missing(const CString& path, const wchar_t* what = L"文件不存在") {
    Unreadable(path, path + what);
}

bool HasAttribute(const CXMLDOMNode& node, const CString& name) {
    for (int index = 0;; ++index) {
        const CString its = node.GetAttributeName(index);
        if (its.IsEmpty()) return false;
        if (its == name) return true;
    }
}

// "A*B*C" holds A, B and C; two "*" in a row hold an empty key, and nothing follows a last "*".
std::vector<CString> Keywords(const CString& list) {
    std::vector<CString> keys;
    if (list.IsEmpty()) return keys;
    keys = list.Split(L'*');
    if (list.EndsWith(L"*")) keys.pop_back();
    return keys;
}

void ReadChildren(const CXMLDOMNode& element, TLayerGroup& group) {
    for (const CXMLDOMNode& child : element.GetChildrenNodes()) {
        // A child without a name is dropped together with everything below it.
        if (!HasAttribute(child, L"name")) continue;
        auto made = std::make_unique<TLayerGroup>();
        made->name = child.GetAttributeValue(L"name");
        made->keywords = Keywords(child.GetAttributeValue(L"sKeyWord"));
        ReadChildren(child, *made);
        group.children.push_back(std::move(made));
    }
}

void CollectNames(const AcLyLayerFilter& filter, std::set<CString, LessNoCase>& names) {
    names.insert(filter.name());
    for (const AcLyLayerFilter* nested : filter.getNestedFilters())
        CollectNames(*nested, names);
}

void AddGroups(const TLayerGroup& group, AcLyLayerFilter& parent, const std::set<CString, LessNoCase>& existing) {
    for (const auto& child : group.children) {
        // A name found anywhere in the drawing's filter tree skips the group with all its
        // subgroups. The set is not extended as filters are added, so two groups of one name in
        // the file both get a filter.
        if (existing.contains(child->name)) continue;
        auto* filter = new AcLyLayerGroup();
        parent.addNested(filter);
        filter->setName(child->name);
        AddGroups(*child, *filter, existing);
    }
}

}  // namespace

bool IsCurrentDrawingUnsaved() {
    const AcApDocument* document = curDoc();
    return document && !document->isTitled();
}

// File names are appended directly, so the folder must end in a separator; with an empty one Build
// returns at once.
TLayerGroupBuilder::TLayerGroupBuilder(AcDbDatabase& database) : database_(database), folder_(SystemDir()) {}

void TLayerGroupBuilder::Build() {
    if (folder_.IsEmpty()) return;
    ReadNotCreatedKeys();
    {
        const TLockedCurrentDocument lock;
        AcLyLayerFilterManager& manager = *aclyGetLayerFilterManager(&database_);
        AcLyLayerFilter* root = nullptr;
        AcLyLayerFilter* current = nullptr;
        manager.getFilters(root, current);
        // The root becomes the current filter. The braces around this step release the document
        // lock before the files are read.
        manager.setFilters(root, root);
    }
    ReadStandardRows();
    ReadGroups();
    if (IsCurrentDrawingUnsaved()) {
        // With generateLayers_ off the rows have still been read, so AssignLayers can fill the
        // groups with layers that the drawing already has.
        if (standardRead_ && generateLayers_) CreateStandardLayers();
        if (createGroups_ && groups_) {
            CreateGroupFilters();
            AssignLayers();
        }
    }
    GenerateLayerUsageData(database_);
}

void TLayerGroupBuilder::ReadNotCreatedKeys() {
    const CString path = ResolvePath(folder_ + kNotCreatedFile);
    if (!FileExists(path)) {
        Missing(path);
        return;
    }
    const CString damage = TextFileDamage(path);
    const auto lines = damage.IsEmpty() ? ReadTextLines(path) : std::nullopt;
    if (!lines) {
        Unreadable(path, Format(L"%s：%s", path, damage));
        return;
    }
    // An empty file leaves the making of layers on; emptiness is tested first because front()
    // needs at least one line.
    generateLayers_ = lines->empty() || !lines->front().Trimmed().EqualsNoCase(kNoLayersWanted);
    for (const CString& line : *lines)
        if (!line.Trimmed().IsEmpty()) notCreated_.push_back(line);
}

void TLayerGroupBuilder::ReadStandardRows() {
    // A current standard without a name comes from a damaged file, which is the one to name.
    if (CurrentLayerStandard().name.IsEmpty()) {
        const CString path = ResolvePath(folder_ + L"LAYERDEF.DAT");
        Unreadable(path, Format(L"%s：%s", path, LayerStandardFileDamage(path)));
        standardRead_ = false;
        return;
    }
    // This file only has to exist here; the rows are read from LAYERDEF.DAT.
    const CString standardPath = folder_ + CurrentLayerStandard().name + L".lay";
    if (!FileExists(standardPath)) {
        Missing(standardPath, L"图层标准文件不存在");
        standardRead_ = false;
        return;
    }
    const CString path = folder_ + L"LAYERDEF.DAT";
    const auto lines = ReadTextLines(path);
    if (!lines) {
        Missing(path);
        standardRead_ = false;
        return;
    }
    for (const CString& line : *lines) {
        std::vector<CString> fields;
        if (!SplitLayerStandardLine(line, fields) || !CompleteLayerStandardRow(fields)) continue;
        // The row of an excluded key is not kept at all, so LayerOfKey does not find it either:
        // the key adds no layer to a group, even when the drawing has that layer.
        if (std::ranges::find(notCreated_, fields[kRowKey]) == notCreated_.end()) rows_.push_back(std::move(fields));
    }
}

void TLayerGroupBuilder::ReadGroups() {
    const CString path = folder_ + kGroupsFile;
    if (!FileExists(path)) {
        Missing(path);
        return;
    }
    CXMLDOMFile file;
    const CXMLDOMNode root = file.Open(path) ? file.GetRoot() : CXMLDOMNode();
    if (!root) {
        Unreadable(ResolvePath(path), L"读取LayerGroup.XML文件失败");
        return;
    }
    // On the returns above groups_ stays null, which makes Build skip both group steps.
    groups_ = std::make_unique<TLayerGroup>();
    groups_->name = kRootGroup;
    // Once the file is read, groups are made only if a Create element has the name yes, in upper
    // or lower case; of several such elements the last decides.
    createGroups_ = false;
    for (const CXMLDOMNode& child : root.GetChildrenNodes()) {
        if (child.GetNodeName() == L"Create" && HasAttribute(child, L"name"))
            createGroups_ = child.GetAttributeValue(L"name").EqualsNoCase(L"yes");
        if (child.GetNodeName() != L"Group" || !HasAttribute(child, L"name")) continue;
        auto group = std::make_unique<TLayerGroup>();
        group->name = child.GetAttributeValue(L"name");
        group->keywords = Keywords(child.GetAttributeValue(L"sKeyWord"));
        ReadChildren(child, *group);
        groups_->children.push_back(std::move(group));
    }
}

void TLayerGroupBuilder::CreateStandardLayers() {
    const TLockedCurrentDocument lock;
    for (const auto& row : rows_) {
        // Layers already present are left as they are. The lookup also sees those added by this
        // loop, so a second row for the same layer is passed over.
        if (database_.layerId(row[kRowLayer]) || !IsValidSymbolName(row[kRowLayer])) continue;
        auto layer = std::make_unique<AcDbLayerTableRecord>();
        layer->name = row[kRowLayer];
        // Set before the row is applied, because SetLayerFromStandardRow leaves the layer's own
        // line type when it cannot take the row's.
        layer->linetype =
            database_.ensureLinetype(row[kRowLinetype].IsEmpty() ? CString(L"CONTINUOUS") : row[kRowLinetype]);
        SetLayerFromStandardRow(*layer, row);
        database_.addRecord(std::move(layer));
    }
}

void TLayerGroupBuilder::CreateGroupFilters() {
    const TLockedCurrentDocument lock;
    AcLyLayerFilterManager& manager = *aclyGetLayerFilterManager(&database_);
    AcLyLayerFilter* root = nullptr;
    AcLyLayerFilter* current = nullptr;
    manager.getFilters(root, current);
    std::set<CString, LessNoCase> existing;
    CollectNames(*root, existing);
    AddGroups(*groups_, *root, existing);
    manager.setFilters(root, current);
}

CString TLayerGroupBuilder::LayerOfKey(const CString& key) const {
    const auto row = std::ranges::find_if(rows_, [&](const auto& fields) { return fields[kRowKey].EqualsNoCase(key); });
    return row == rows_.end() ? CString() : (*row)[kRowLayer];
}

void TLayerGroupBuilder::AssignLayers() {
    const TLockedCurrentDocument lock;
    AcLyLayerFilterManager& manager = *aclyGetLayerFilterManager(&database_);
    AcLyLayerFilter* root = nullptr;
    AcLyLayerFilter* current = nullptr;
    manager.getFilters(root, current);
    // Matching starts at 全部 and goes downwards; in a drawing whose root filter has another name
    // the groups are made but get no layers.
    if (!root->name().EqualsNoCase(kRootGroup)) return;
    AssignTo(*root, *groups_);
    manager.setFilters(root, current);
}

// A nested filter belongs to a group of its name under the group of its parent: the first that no earlier filter
// took, else the first, so that two groups of one name fill the two filters made for them.
void TLayerGroupBuilder::AssignTo(AcLyLayerFilter& filter, const TLayerGroup& group) const {
    std::vector<const TLayerGroup*> taken;
    for (AcLyLayerFilter* nested : filter.getNestedFilters()) {
        const TLayerGroup* match = nullptr;
        for (const auto& child : group.children) {
            if (!nested->name().EqualsNoCase(child->name)) continue;
            if (!match) match = child.get();
            // With two groups named G, the first filter G takes the first group and the second
            // filter the second. A third finds both taken and keeps the first, to which match was
            // set on the way.
            if (std::ranges::find(taken, child.get()) == taken.end()) {
                match = child.get();
                break;
            }
        }
        if (!match) continue;
        taken.push_back(match);
        // Layers can be added only to a filter that lists them by id, and this test is what
        // justifies the cast. The filters nested in one of another kind are still visited below.
        if (nested->isIdFilter())
            for (const CString& key : match->keywords)
                if (const AcDbObjectId layer = database_.layerId(LayerOfKey(key)); layer)
                    static_cast<AcLyLayerGroup*>(nested)->addLayerId(layer);
        AssignTo(*nested, *match);
    }
}

void CreateLayerGroupsForNewDrawing(AcDbDatabase* database) {
    // Returning before the builder exists means that no file is read or reported for a drawing
    // that has already been saved.
    if (!database || !IsCurrentDrawingUnsaved()) return;
    TLayerGroupBuilder builder(*database);
    builder.Build();
}
