/*
 * Converts between picture files and plain pixel arrays through QImage, with all coding done in
 * memory. Picture and Format_ARGB32 share one pixel layout, so pixels pass between them without
 * reordering. Writing encodes into a buffer first, so a failed encoding never touches the file.
 */
#include "host/base/picture_file.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "host/base/path.h"

namespace {

std::string FormatName(const CString& path) {
    return PathExtension(path).Mid(1).Lower().Utf8();
}

// Qt insists on the footer that only the second version of TGA has; it changes nothing for the picture.
void AddTgaFooter(QByteArray& bytes) {
    constexpr char kSignature[] = "TRUEVISION-XFILE.";
    constexpr int kOffsetsSize = 8;
    // sizeof includes the closing zero, which belongs to the signature: 18 bytes, and 26 with the
    // offsets.
    const QByteArray signature(kSignature, sizeof kSignature);
    if (!bytes.endsWith(signature)) bytes.append(kOffsetsSize, '\0').append(signature);
}

QImage OnWhite(const QImage& image) {
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    // The temporary painter ends with this statement, before the image is returned.
    QPainter(&opaque).drawImage(0, 0, image);
    return opaque;
}

}  // namespace

std::optional<Picture> ReadPicture(const CString& path) {
    const auto contents = ReadWholeFile(path);
    if (!contents) return std::nullopt;
    QByteArray bytes = QByteArray::fromStdString(*contents);
    if (HasExtension(path, L".tga")) AddTgaFooter(bytes);
    QImage image = QImage::fromData(bytes, FormatName(path).c_str());
    // The extension may be wrong, so a second try lets Qt recognise the format from the contents.
    if (image.isNull()) image = QImage::fromData(bytes);
    if (image.isNull()) return std::nullopt;

    image.convertTo(QImage::Format_ARGB32);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(image.constBits());
    // At four bytes a pixel the rows have no padding: 3 by 2 pixels are 24 bytes, thus 6 values.
    return Picture{image.width(), image.height(), {pixels, pixels + image.sizeInBytes() / sizeof *pixels}};
}

FileResult WritePicture(const CString& path, const Picture& picture, int quality) {
    const FileResult failure{Format(L"无法生成图片 %s", path)};
    // The image below reads these pixels in place, so their number must match. The cast makes the
    // product size_t, not int.
    if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) return failure;
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                       QImage::Format_ARGB32);
    const std::string format = FormatName(path);
    const bool isJpeg = format == "jpg" || format == "jpeg";
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const bool encoded = isJpeg ? OnWhite(image).save(&buffer, "jpeg", quality) : image.save(&buffer, format.c_str());
    return encoded ? WriteWholeFile(path, buffer.data().toStdString()) : failure;
}
