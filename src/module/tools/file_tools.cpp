// Commands that open or convert a file.
#include "host/base/path.h"
#include "host/base/picture_file.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/tools/commands.h"
#include "package/floors/project_drawings.h"
#include "package/services/data_files.h"

namespace {

// The JPEG is touched only once there is a picture to write.
void ConvertToJpeg(const CString& extension, const CString& title) {
    CString path;
    if (KyvExport::GetFileDia(path, extension, title) != RTNORM) return;
    const std::optional<Picture> picture = ReadPicture(path);
    if (!picture) return;
    // A picture plan.gif is written as plan.jpg in the same folder.
    const FileResult written = WritePicture(ReplaceExtension(path, L".jpg"), *picture);
    if (!written) acutPrintf(L"\n" + written.error);
}

}  // namespace

void ConvertGifToJpeg() {
    ConvertToJpeg(L"gif", L"选择GIF文件");
}

void ConvertTgaToJpeg() {
    ConvertToJpeg(L"tga", L"选择TGA文件");
}

void OpenDrawingFromFile() {
    // DWGPREFIX holds the folder of the current drawing, which is handed over as the dialog's
    // starting path.
    CString path = SysVarText(L"DWGPREFIX");
    if (KyvExport::GetFileDia(path, L"dwg;dwt;dxf", L"输入文件名称") != RTNORM) return;
    // An existing file without an extension is opened under its own name; otherwise a name such as
    // plan gets the drawing extension.
    if (PathExtension(path).IsEmpty() && !FileExists(path)) path += DrawingExtension();
    // A .dbf path is passed over without a message.
    if (!HasExtension(path, L".dbf")) OpenProjectDwg(path);
}
