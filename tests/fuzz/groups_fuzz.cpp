// The layer groups of a new drawing: LayerGroup.XML is read into an untitled drawing, whose group filters then
// save and load back the same, and a second reading adds no filter. Writes into the working folder.
#include <cstdlib>
#include <fstream>

#include "host/base/home.h"
#include "host/db/layer_filters.h"
#include "host/db/object_ptr.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/document.h"
#include "module/layers/layer_groups.h"
#include "offscreen.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// Walks the filters depth first, one line each, indented by depth. Layers appear by name because
// the outline is compared across two databases, whose object ids could not match.
void Describe(const AcDbDatabase& database, const AcLyLayerFilter& filter, int depth, CString& outline) {
    outline += CString(L' ', depth) + filter.name();
    if (filter.isIdFilter())
        for (const AcDbObjectId id : static_cast<const AcLyLayerGroup&>(filter).layerIds())
            if (const TAcDbObjectPtr<AcDbLayerTableRecord> layer{id}) outline += L" " + layer->name;
    outline += L"\n";
    for (const AcLyLayerFilter* nested : filter.getNestedFilters())
        Describe(database, *nested, depth + 1, outline);
}

// Order counts as well as content: the outline is plain text, so the same filters or layers in
// another order compare as different.
CString Groups(AcDbDatabase& database) {
    AcLyLayerFilter* root = nullptr;
    AcLyLayerFilter* current = nullptr;
    aclyGetLayerFilterManager(&database)->getFilters(root, current);
    CString outline;
    Describe(database, *root, 0, outline);
    return outline;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the home is set once per process, and the comma has the message boxes dismissed
    // before that first call. Later inputs reuse the folder and overwrite its LayerGroup.XML.
    static const FileResult home = (DismissMessageBoxes(), SetHomeDir(L"home"));
    Require(static_cast<bool>(home));
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before Build runs.
    std::ofstream((SystemDir() + L"LayerGroup.XML").Utf8(), std::ios::binary) << std::string(data, data + size);

    AcApDocManager& documents = *acDocManagerPtr();
    AcApDocument* document = documents.addDocument(std::make_unique<AcDbDatabase>());
    AcDbDatabase& drawing = *document->database();
    TLayerGroupBuilder(drawing).Build();
    const CString made = Groups(drawing);
    TLayerGroupBuilder(drawing).Build();
    Require(Groups(drawing) == made);

    AcDbDatabase loaded;
    Require(!ReadDxf(loaded, WriteDxf(drawing)));
    Require(Groups(loaded) == made);
    // The manager was handed the database, so `drawing` must not be used after this.
    documents.closeDocument(document);
    return 0;
}
