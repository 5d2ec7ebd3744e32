#include "MemoryMiniature.h"

#include "CadreLayerGeometry.h"

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace MemoryMiniature {

namespace {

// A memory applies to the main output; its layers are sized against that screen, as the
// preview's canvas sizes them.
constexpr int MemoryOutput = 0;
// Positions are 32768 plus the pixel offset on the screen.
constexpr int Origin = 32768;
// The captions' size: the smallest that stays legible on a button.
constexpr int CaptionPixelSize = 8;

bool isPicture(int layer)
{
    return layer <= 1 || CadreLayerGeometry::isLogo(layer);
}

// The canvas's caption of the layer: its letter and its source, without the space the
// canvas puts in "DVI 1", which a miniature has no room for.
QString sourceOf(const CadreLayerGeometry &g, int layer, int input)
{
    QString source = CadreLayerGeometry::sourceText(input);
    source.remove(QLatin1Char(' '));
    return g.layer(layer).TabText + source;
}

QColor colourOf(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

Composition Compose(const MirrorRead &read, int slot, QSize size)
{
    Composition c;
    c.empty = read(Var::PE_WAS_SETTED, slot, 0) == 0;

    // The canvas's own geometry, on a canvas the size of the picture: the miniature is the
    // preview's canvas scaled down, not a second idea of where a layer lies.
    CadreLayerGeometry g;
    g.setClientSize(size.width(), size.height());
    const LayerLimits::Input screen = LayerLimits::Input::fromMirror(read, slot, 2, MemoryOutput);
    g.SetOSCREEN_UTIL_H(screen.screenH);
    g.SetOSCREEN_UTIL_V(screen.screenV);
    const tCadre_LAYER &area = g.TabCadreLayer();
    c.screen = QRect(area.ox, area.oy, area.mx, area.my);
    if (c.empty)
        return c;

    for (int layer : DrawnLayers) {
        const int input = read(Var::PE_INPUTNUM, slot, layer);
        if (input == 0)
            continue;
        const LayerLimits::Input in = LayerLimits::Input::fromMirror(read, slot, layer, MemoryOutput);
        using V = CadreValue;
        g.setValue(layer, V::PE_POS_HMin, Origin - in.sizeH);
        g.setValue(layer, V::PE_POS_VMin, Origin - in.sizeV);
        g.setValue(layer, V::PE_POS_HMax, Origin + in.screenH);
        g.setValue(layer, V::PE_POS_VMax, Origin + in.screenV);
        g.setValue(layer, V::PE_SIZE_HMin, 0);
        g.setValue(layer, V::PE_SIZE_VMin, 0);
        g.setValue(layer, V::PE_SIZE_HMax, in.screenH);
        g.setValue(layer, V::PE_SIZE_VMax, in.screenV);
        g.setValue(layer, V::PE_POS_H, in.posH);
        g.setValue(layer, V::PE_POS_V, in.posV);
        g.setValue(layer, V::PE_SIZE_H, isPicture(layer) ? in.sizeH : in.peSizeH);
        g.setValue(layer, V::PE_SIZE_V, isPicture(layer) ? in.sizeV : in.peSizeV);
        g.SetPE_INPUT(layer, input);

        const CadreRect r = g.CalculHeightWidhtPixelDePourcentage(layer).TabDesignLayer;
        Layer l;
        l.layer = layer;
        l.frame = QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
        l.frameColour = colourOf(CadreLayerGeometry::defaultColour(layer));
        l.fill = l.frameColour;
        l.fill.setAlpha(70);
        l.source = sourceOf(g, layer, input);
        c.layers.push_back(l);
    }
    return c;
}

std::vector<Caption> PlaceCaptions(const Composition &composition, const QFont &font)
{
    const QFontMetrics fm(font);
    std::vector<Caption> placed;
    const auto &layers = composition.layers;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        const QRect inside = it->frame.adjusted(2, 1, -1, -1);
        const QSize size(fm.horizontalAdvance(it->source), fm.ascent() + 1);
        // The top left first, where the canvas writes it; the other corners serve a layer
        // whose top left another caption or frame holds, which for the full-screen
        // background is nearly always so.
        const QRect corners[] = {QRect(inside.topLeft(), size),
                                 QRect(QPoint(inside.right() - size.width() + 1, inside.top()), size),
                                 QRect(QPoint(inside.left(), inside.bottom() - size.height() + 1), size),
                                 QRect(inside.bottomRight() - QPoint(size.width() - 1, size.height() - 1), size)};
        const auto clearOfCaptions = [&](const QRect &box) {
            return inside.contains(box) && std::none_of(placed.cbegin(), placed.cend(), [&](const Caption &c) {
                       return c.box.adjusted(-1, -1, 1, 1).intersects(box);
                   });
        };
        const auto clearOfFramesAbove = [&](const QRect &box) {
            return std::none_of(layers.rbegin(), it, [&](const Layer &above) {
                return above.frame.width() > 0 && above.frame.height() > 0 && above.frame.intersects(box);
            });
        };
        const QRect *chosen = std::find_if(std::begin(corners), std::end(corners), [&](const QRect &box) {
            return clearOfCaptions(box) && clearOfFramesAbove(box);
        });
        if (chosen == std::end(corners))
            chosen = std::find_if(std::begin(corners), std::end(corners), clearOfCaptions);
        if (chosen != std::end(corners))
            placed.push_back({it->layer, *chosen, it->source});
    }
    return placed;
}

QImage Draw(const Composition &composition, QSize size, qreal ratio, const Look &look)
{
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Outside the screen's proportion the canvas is black; so is the miniature.
    image.fill(Qt::black);
    QPainter p(&image);
    p.fillRect(composition.screen, look.panel);

    if (composition.empty) {
        // Not a blank screen, which a memory holding only a black background also shows: a
        // hatched one that says so.
        QColor hatch = look.text;
        hatch.setAlpha(90);
        p.fillRect(composition.screen, QBrush(hatch, Qt::BDiagPattern));
        QFont f;
        f.setItalic(true);
        f.setBold(true);
        f.setPixelSize(std::clamp(composition.screen.height() / 3, 7, 13));
        p.setFont(f);
        const QFontMetrics fm(f);
        const QString text = QStringLiteral("Empty");
        const QRect box = fm.boundingRect(text).adjusted(-2, 0, 2, 0);
        QRect back(QPoint(0, 0), box.size());
        back.moveCenter(composition.screen.center());
        p.fillRect(back, look.panel);
        p.setPen(look.text);
        p.drawText(back, Qt::AlignCenter, text);
        return image;
    }

    for (const Layer &l : composition.layers) {
        if (l.frame.width() <= 0 || l.frame.height() <= 0)
            continue;
        p.fillRect(l.frame, l.fill);
        p.setPen(l.frameColour);
        p.setBrush(Qt::NoBrush);
        p.drawRect(l.frame.adjusted(0, 0, -1, -1));
    }
    if (!look.sources)
        return image;

    QFont f;
    f.setPixelSize(CaptionPixelSize);
    p.setFont(f);
    p.setPen(look.text);
    const int ascent = QFontMetrics(f).ascent();
    for (const Caption &caption : PlaceCaptions(composition, f))
        p.drawText(caption.box.topLeft() + QPoint(0, ascent), caption.text);
    return image;
}

QString Describe(const Composition &composition, int memory)
{
    if (composition.empty)
        return QStringLiteral("Preset memory %1: empty").arg(memory);
    QStringList sources;
    for (const Layer &l : composition.layers)
        sources << l.source;
    if (sources.isEmpty())
        return QStringLiteral("Preset memory %1: no source in any layer").arg(memory);
    return QStringLiteral("Preset memory %1: %2 (%3)")
        .arg(memory)
        .arg(sources.size() == 1 ? QStringLiteral("1 layer") : QStringLiteral("%1 layers").arg(sources.size()))
        .arg(sources.join(QStringLiteral(", ")));
}

} // namespace MemoryMiniature
