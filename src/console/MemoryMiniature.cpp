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

    // Captions over every frame, the top layer's first: one that fits inside its frame and
    // clear of those already written, or none, since two run together into a third name.
    QFont f;
    f.setPixelSize(8);
    p.setFont(f);
    p.setPen(look.text);
    const QFontMetrics fm(f);
    QList<QRect> written;
    for (auto it = composition.layers.rbegin(); it != composition.layers.rend(); ++it) {
        const QRect inside = it->frame.adjusted(2, 1, -1, -1);
        const QRect box(inside.topLeft(), QSize(fm.horizontalAdvance(it->source), fm.ascent() + 1));
        if (!inside.contains(box))
            continue;
        const bool clear = std::none_of(written.cbegin(), written.cend(),
                                        [&](const QRect &r) { return r.adjusted(-1, -1, 1, 1).intersects(box); });
        if (!clear)
            continue;
        p.drawText(box.topLeft() + QPoint(0, fm.ascent()), it->source);
        written << box;
    }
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
