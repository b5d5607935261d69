#include "module/main/project_doc_reactor.h"

#include "host/db/database.h"
#include "module/layers/layer_groups.h"
#include "module/project/building_info/arch_info.h"
#include "module/project/palette/project_bar.h"
#include "module/project/palette/recent_projects.h"
#include "package/floors/project.h"
#include "package/services/config.h"
#include "package/services/data_files.h"

void TProjectDocReactor::documentCreated(AcApDocument* document) {
    CreateLayerGroupsForNewDrawing(document->database());
}

void TProjectDocReactor::documentActivated(AcApDocument* /*document*/) {
    // The building palette shows one drawing's buildings.
    ReplaceArchInfoPalette();
    const CString& recorded = DwgConfig().GetProjectFile();
    if (recorded.IsEmpty()) return;
    const std::optional<CString> path = KyvExport::FindFile(recorded);
    if (path && !g_project.Is(*path) && SwitchToProject(*path)) RefreshProjectBar();
}
