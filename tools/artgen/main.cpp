// artgen: draws every picture of the window and writes them under the file names the asset store
// records, together with preview pictures of the composed window.
//
//   artgen [assets folder] [preview folder]

#include "tools/artgen/ArtFonts.h"
#include "tools/artgen/ArtLayout.h"
#include "tools/artgen/BmpWriter.h"
#include "tools/artgen/ButtonArt.h"
#include "tools/artgen/FigureArt.h"
#include "tools/artgen/HandArt.h"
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

namespace {

QImage paintWindowLayer() {
    QImage layer(ArtLayout::WindowWidth, ArtLayout::WindowHeight, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    FigureArt::paintBehind(painter);
    StopwatchArt::paintPusher(painter, StopwatchArt::Pusher::Reset, false);
    StopwatchArt::paintPusher(painter, StopwatchArt::Pusher::Next, false);
    StopwatchArt::paintCrown(painter, false);
    StopwatchArt::paintCase(painter);
    StopwatchArt::paintDial(painter);
    FigureArt::paintPaws(painter);
    PanelArt::paint(painter);
    return layer;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

void report(const QString& path) {
    std::printf("%-40s %7lld bytes\n", qPrintable(QFileInfo(path).fileName()),
                static_cast<long long>(QFileInfo(path).size()));
}

int run(const QString& assets, const QString& previews) {
    QDir().mkpath(assets);
    QDir().mkpath(assets + "/icon");
    QDir().mkpath(previews);
    QMap<QString, QImage> pictures;

    const QImage background = KeyedImage::flatten(paintWindowLayer());
    const QStringList problems = KeyedImage::problems(background);
    if (!problems.isEmpty()) {
        throw std::runtime_error("background: " + problems.join("; ").toStdString());
    }
    writeFile(assets + "/oknon.bmp", BmpWriter::encode(background));
    report(assets + "/oknon.bmp");

    auto savePicture = [&](const QString& name, const QImage& image) {
        PngFile::save(image, assets + "/" + name);
        pictures.insert(name, image);
        report(assets + "/" + name);
    };
    savePicture("ok.png", HandArt::hand());
    savePicture("a.png", HandArt::dot());
    for (const ButtonArt::Button& button : ButtonArt::buttons()) {
        for (const bool lit : {false, true}) {
            const QImage layer = ButtonArt::layer(button, lit);
            savePicture(lit ? button.hoverFile : button.idleFile,
                        KeyedImage::shapeButton(layer, background, button.rect));
        }
    }
    PngFile::save(IconArt::icon(), assets + "/icon/tikmer.png");
    report(assets + "/icon/tikmer.png");

    for (const bool hover : {false, true}) {
        const QImage composed = PreviewComposer::compose(background, pictures, hover);
        const QString name = hover ? "window-hover" : "window-idle";
        composed.save(previews + "/" + name + ".png");
        PreviewComposer::onDesktop(composed, QColor(58, 110, 165), 2).save(previews + "/" + name + "-x2.png");
    }
    PreviewComposer::onDesktop(IconArt::icon(), QColor(235, 235, 235), 4).save(previews + "/icon-x4.png");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString assets = arguments.size() > 1 ? arguments.at(1) : QString(TIKMER_SOURCE_DIR) + "/assets";
    const QString previews =
        arguments.size() > 2 ? arguments.at(2) : QString(TIKMER_SOURCE_DIR) + "/tools/artgen/preview";
    try {
        ArtFonts::load();
        return run(assets, previews);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "artgen: %s\n", error.what());
        return 1;
    }
}
