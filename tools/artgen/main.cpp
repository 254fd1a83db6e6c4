// artgen: draws every picture of the window and writes them under the file names the asset store
// records, together with preview pictures of the composed window.
//
//   artgen [assets folder] [preview folder]

#include "TikmerKod/ControlTable.h"
#include "TikmerKod/description/StoredPictures.h"
#include "tools/artgen/ArtFonts.h"
#include "tools/artgen/ArtLayout.h"
#include "tools/artgen/BmpWriter.h"
#include "tools/artgen/ButtonArt.h"
#include "tools/artgen/FigureArt.h"
#include "tools/artgen/HandArt.h"
#include "tools/artgen/IcoWriter.h"
#include "tools/artgen/IconArt.h"
#include "tools/artgen/KeyedImage.h"
#include "tools/artgen/PanelArt.h"
#include "tools/artgen/PngFile.h"
#include "tools/artgen/PreviewComposer.h"
#include "tools/artgen/StopwatchArt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Paints every background part into one transparent premultiplied layer, back to front: the
// figure's rear parts, the unlit pushers and crown, then the case and dial over their stems, the
// paws, and the panel last. The unlit button parts are part of the background, so each button
// picture cut from its own layer lies over matching pixels.
QImage PaintWindowLayer() {
    QImage layer(WindowWidth, WindowHeight, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    FigureArt::PaintBehind(painter);
    StopwatchArt::PaintPusher(painter, StopwatchArt::Pusher::Reset, false);
    StopwatchArt::PaintPusher(painter, StopwatchArt::Pusher::Next, false);
    StopwatchArt::PaintCrown(painter, false);
    StopwatchArt::PaintCase(painter);
    StopwatchArt::PaintDial(painter);
    FigureArt::PaintPaws(painter);
    PanelArt::Paint(painter);
    return layer;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed open and a short write both count as failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

void Report(const QString& path) {
    // Prints the file name padded to 40 columns and its size as read back from disk.
    std::printf("%-40s %7lld bytes\n", qPrintable(QFileInfo(path).fileName()),
                static_cast<long long>(QFileInfo(path).size()));
}

// The file of assets/ that the asset store packs the item from.
QString FileOf(std::string_view item) {
    // The first entry whose item matches supplies the file name.
    for (const StoredPictureFile& stored : StoredPictureFiles)
        if (stored.item == item)
            return QString::fromUtf8(stored.file.data(), static_cast<qsizetype>(stored.file.size()));
    throw std::runtime_error("the asset store has no item " + std::string(item));
}

QString ItemName(std::string_view item) {
    return QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
}

int Run(const QString& assets, const QString& previews) {
    QDir().mkpath(assets);
    QDir().mkpath(assets + "/icon");
    QDir().mkpath(previews);
    // Every picture of the store by item name, for the previews.
    QMap<QString, QImage> pictures;

    // The background has to pass Problems before anything is written, so an outline with holes or
    // uncovered corners stops the run without writing any files.
    const QImage background = KeyedImage::Flatten(PaintWindowLayer());
    const QStringList problems = KeyedImage::Problems(background);
    if (!problems.isEmpty()) {
        throw std::runtime_error("background: " + problems.join("; ").toStdString());
    }
    const QString backgroundPath = assets + "/" + FileOf(PictureOf("Tlo"));
    WriteFile(backgroundPath, BmpWriter::Encode(background));
    pictures.insert(ItemName(PictureOf("Tlo")), background);
    Report(backgroundPath);

    // Each PNG picture is saved, kept in the map for the previews, and reported. FileOf throws for
    // an item the store does not record, which ends the run.
    auto savePicture = [&](std::string_view item, const QImage& image) {
        const QString path = assets + "/" + FileOf(item);
        PngFile::Save(image, path);
        pictures.insert(ItemName(item), image);
        Report(path);
    };
    savePicture(PictureOf("ipng"), HandArt::Hand());
    savePicture(PictureOf("punkt"), HandArt::Dot());
    for (const ControlDescription& control : ControlTable) {
        if (control.kind != ControlKind::Button) {
            continue;
        }
        const QRect rect = ArtLayout::RectOf(control);
        // Each button is drawn twice, unlit for its picture and lit for its hover picture. Both
        // are shaped against the same background rectangle, so their rims agree with it.
        for (const bool lit : {false, true}) {
            const QImage layer = ButtonArt::Layer(control, lit);
            savePicture(lit ? control.hoverPicture : control.picture,
                        KeyedImage::ShapeButton(layer, background, rect));
        }
    }
    // The 48-pixel icon goes out as PNG. The ICO gets a freshly painted picture for each Windows
    // size, in the order of WindowsSizes.
    PngFile::Save(IconArt::Icon(), assets + "/icon/tikmer.png");
    Report(assets + "/icon/tikmer.png");
    std::vector<QImage> iconSizes;
    for (const int size : IconArt::WindowsSizes) {
        iconSizes.push_back(IconArt::Icon(size));
    }
    WriteFile(assets + "/icon/tikmer.ico", IcoWriter::Encode(iconSizes));
    Report(assets + "/icon/tikmer.ico");

    // Each state gives a true-size preview with transparent see-through pixels, and a doubled one
    // shown over a desktop blue.
    for (const bool hover : {false, true}) {
        const QImage composed = PreviewComposer::Compose(pictures, hover);
        const QString name = hover ? "window-hover" : "window-idle";
        composed.save(previews + "/" + name + ".png");
        PreviewComposer::OnDesktop(composed, QColor(58, 110, 165), 2).save(previews + "/" + name + "-x2.png");
    }
    PreviewComposer::OnDesktop(IconArt::Icon(), QColor(235, 235, 235), 4).save(previews + "/icon-x4.png");
    // The Windows icon's small sizes side by side, where a blurred or vanished stroke shows first.
    QImage smallSizes(16 + 24 + 32 + 48 + 64 + 4 * 4, 64, QImage::Format_ARGB32_Premultiplied);
    smallSizes.fill(Qt::transparent);
    QPainter strip(&smallSizes);
    // Icons are bottom-aligned on the 64-pixel strip and spaced 4 pixels apart. The 256 picture
    // fails the width test, so the five smaller ones take up 184 pixels plus four 4-pixel gaps,
    // filling the 200-pixel width.
    int left = 0;
    for (const QImage& icon : iconSizes) {
        if (icon.width() <= 64) {
            strip.drawImage(left, 64 - icon.height(), icon);
            left += icon.width() + 4;
        }
    }
    strip.end();
    PreviewComposer::OnDesktop(smallSizes, QColor(235, 235, 235), 4).save(previews + "/icon-sizes-x4.png");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the tool run without a display; a platform the caller has
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt needs a QGuiApplication before fonts can be loaded or text painted.
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // Missing arguments fall back to folders under the source tree named by the TIKMER_SOURCE_DIR
    // macro.
    const QString assets = arguments.size() > 1 ? arguments.at(1) : QString(TIKMER_SOURCE_DIR) + "/assets";
    const QString previews =
        arguments.size() > 2 ? arguments.at(2) : QString(TIKMER_SOURCE_DIR) + "/tools/artgen/preview";
    try {
        ArtFonts::Load();
        return Run(assets, previews);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "artgen: %s\n", error.what());
        return 1;
    }
}
