/*
 * Turns a project tree into XML and back. Reading starts in ReadProjectFile, and ReadMembers
 * descends group by group; WriteMembers takes the same way in the other direction. An element that
 * cannot be understood fails the whole read, by a false that passes up through each level. The
 * root may by then hold some of the items, which is why TProject::Load passes a list that it can
 * throw away.
 */
#include "package/floors/project_format.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "host/base/file.h"

namespace {

constexpr int kVersion = 1;
// Bounds the recursion of ReadMembers: 100 groups inside one another are read, and one more counts
// as damage.
constexpr int kDeepestGroup = 100;

// An absent attribute gives an empty text.
CString Text(pugi::xml_node node, const char* name) {
    return CString::FromUtf8(node.attribute(name).value());
}

void SetText(pugi::xml_node node, const char* name, const CString& text) {
    node.append_attribute(name) = text.Utf8().c_str();
}

// An absent point is the origin.
std::optional<AcGePoint3d> Point(pugi::xml_node node, const char* name) {
    if (!node.attribute(name)) return AcGePoint3d();
    const std::vector<CString> pieces = Text(node, name).Split(L',');
    const auto isNumber = [](const CString& piece) { return piece.ParseDouble().has_value(); };
    // "1,2" and "1,2,x" give no point, which ReadFloor treats as damage and not as the origin.
    if (pieces.size() != 3 || !std::all_of(pieces.begin(), pieces.end(), isNumber)) return std::nullopt;
    return AcGePoint3d(pieces[0].ToDouble(), pieces[1].ToDouble(), pieces[2].ToDouble());
}

void SetPoint(pugi::xml_node node, const char* name, const AcGePoint3d& point) {
    // Seventeen significant digits bring a double back exactly when it is read again.
    SetText(node, name, Format(L"%.17g,%.17g,%.17g", point.x, point.y, point.z));
}

std::unique_ptr<TProjectItem> ReadFloor(pugi::xml_node node) {
    const auto height = Text(node, "height").ParseDouble();
    const auto base = Point(node, "base");
    const auto lower = Point(node, "lower");
    const auto upper = Point(node, "upper");
    if (!height || !base || !lower || !upper) return nullptr;
    auto floor = std::make_unique<TProjectFloor>();
    floor->SetLayerNo(Text(node, "floors"));
    floor->SetHeight(*height);
    // An absent attribute reads as false, so the floor is then the whole drawing.
    floor->SetFloorInFrame(node.attribute("inFrame").as_bool());
    floor->SetBasePoint(*base);
    floor->SetRange(*lower, *upper);
    return floor;
}

void WriteFloor(const TProjectFloor& floor, pugi::xml_node node) {
    SetText(node, "floors", floor.GetLayerNo());
    SetText(node, "height", Format(L"%.17g", floor.GetHeight()));
    node.append_attribute("inFrame") = floor.IsFloorInFrame();
    SetPoint(node, "base", floor.GetBasePoint());
    SetPoint(node, "lower", floor.GetRange().first);
    SetPoint(node, "upper", floor.GetRange().second);
}

// An unknown element counts as damage, since the next save would lose it.
bool ReadMembers(pugi::xml_node parent, TProjectGroupItem& group, int depth) {
    for (const pugi::xml_node node : parent.children()) {
        const std::string_view kind = node.name();
        std::unique_ptr<TProjectItem> item;
        if (kind == "File") {
            item = std::make_unique<TProjectFile>();
        } else if (kind == "Floor") {
            item = ReadFloor(node);
        } else if (kind == "Group" && depth < kDeepestGroup) {
            auto inner = std::make_unique<TProjectGroupItem>();
            if (ReadMembers(node, *inner, depth + 1)) item = std::move(inner);
        }
        // No item is left after an unknown element, a bad floor, a damaged group or too deep a
        // nesting. Text between the elements is a node without a name and ends here too.
        if (!item) return false;
        item->SetName(Text(node, "name"));
        group.AddTail(std::move(item));
    }
    return true;
}

void WriteMembers(const TProjectGroupItem& group, pugi::xml_node parent) {
    for (const auto& item : group) {
        const auto* inner = dynamic_cast<const TProjectGroupItem*>(item.get());
        const auto* floor = dynamic_cast<const TProjectFloor*>(item.get());
        // An item that is neither a group nor a floor is written as a File.
        const pugi::xml_node node = parent.append_child(inner ? "Group" : floor ? "Floor" : "File");
        SetText(node, "name", item->GetName());
        if (inner) WriteMembers(*inner, node);
        if (floor) WriteFloor(*floor, node);
    }
}

}  // namespace

bool ReadProjectFile(const CString& path, TProjectGroupItem& root) {
    const auto bytes = ReadWholeFile(path);
    pugi::xml_document document;
    if (!bytes || !document.load_buffer(bytes->data(), bytes->size())) return false;
    const pugi::xml_node project = document.child("Project");
    // Without a Project element the node is null and its version reads as 0, so that case fails
    // the same test as a wrong version.
    return project.attribute("version").as_int() == kVersion && ReadMembers(project, root, 0);
}

bool WriteProjectFile(const CString& path, const TProjectGroupItem& root) {
    pugi::xml_document document;
    pugi::xml_node project = document.append_child("Project");
    project.append_attribute("version") = kVersion;
    WriteMembers(root, project);
    // The text is completed in memory and then written in one call.
    std::ostringstream text;
    document.save(text, "  ");
    return static_cast<bool>(WriteWholeFile(path, text.str()));
}
