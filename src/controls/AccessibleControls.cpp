/*
 * Lets screen readers and similar tools read and operate the program's own controls. Once
 * ensureInstalled has registered the factory, Qt calls it with a class name and an object, and it
 * picks the adapter. The adapters keep no values: they read the control at each query and pass
 * changes to its Propose methods. The curve alone has child objects, four coordinates without a
 * widget of their own, which it creates, registers and removes.
 */
#include "AccessibleControls.h"

#include "AudioControlBase.h"
#include "DoubleItems.h"
#include "Merak_Softedge.h"

#include <QAccessibleWidget>

#include <array>

namespace {

// The level and the balance: a slider over Min..Max.
class AccessibleAudio : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleAudio(AudioControlBase *control)
        : QAccessibleWidget(control, QAccessible::Slider)
    {
    }
    // The cast rests on the factory, which builds this adapter for TAudioLevel and TAudioBalance
    // only.
    AudioControlBase *control() const { return static_cast<AudioControlBase *>(widget()); }

    // Qt finds the value methods through this call, not by inheritance; without it the slider
    // would have no readable or settable value. The cast matters too: the value interface is the
    // second base, so its address differs from that of the object, and a void pointer cannot be
    // adjusted afterwards.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            // A row names its level and its balance alike; the kind tells them apart.
            QString own = QAccessibleWidget::text(t);
            // A name Qt already finds for the widget wins; the caption only fills in.
            if (own.isEmpty())
                own = control()->Caption();
            const QString kind = control()->inherits("TAudioBalance") ? QStringLiteral("balance")
                                                                      : QStringLiteral("level");
            // With neither name nor caption the answer is empty, not a bare "level".
            if (own.isEmpty())
                return QString();
            // The caption "Input 1" on a balance becomes "Input 1 balance", while "Master Level"
            // on a level stays as it is, since case is ignored.
            return own.contains(kind, Qt::CaseInsensitive) ? own : own + QLatin1Char(' ') + kind;
        }
        case QAccessible::Value: return control()->ValueText();
        default: return QAccessibleWidget::text(t);
        }
    }
    QVariant currentValue() const override { return control()->Position(); }
    // A value that does not convert to a number arrives as 0.
    void setCurrentValue(const QVariant &value) override { control()->ProposePosition(value.toInt()); }
    QVariant maximumValue() const override { return control()->Max(); }
    QVariant minimumValue() const override { return control()->Min(); }
    QVariant minimumStepSize() const override { return 1; }
};

// The double item list: a list whose value is the pair chosen.
class AccessibleDoubleItems : public QAccessibleWidget
{
public:
    explicit AccessibleDoubleItems(TDoubleItems *items)
        : QAccessibleWidget(items, QAccessible::List)
    {
    }
    TDoubleItems *items() const { return static_cast<TDoubleItems *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString own = QAccessibleWidget::text(t);
            return own.isEmpty() ? items()->Caption() : own;
        }
        case QAccessible::Value: {
            // An index outside the list reads as "none": with only the left one valid, on an item
            // called Camera, the value is "Left: Camera, right: none".
            const auto shown = [this](int i) -> QString {
                return i >= 0 && i < items()->count() ? items()->ItemString(i) : QStringLiteral("none");
            };
            return QStringLiteral("Left: ") + shown(items()->ItemIndex_Left()) + QStringLiteral(", right: ")
                   + shown(items()->ItemIndex_Right());
        }
        default: return QAccessibleWidget::text(t);
        }
    }
};

// The coordinates point back to the curve, whose class comes after theirs, so their members that
// look into it are defined below both.
class AccessibleSoftedge;

// One coordinate of one of the curve's two points.
class AccessibleCurveCoordinate : public QAccessibleInterface, public QAccessibleValueInterface
{
public:
    AccessibleCurveCoordinate(AccessibleSoftedge *curve, int index)
        : fCurve(curve)
        , fIndex(index)
    {
    }
    // The index counts X1, Y1, X2, Y2 from 0. Index 3 gives point 3 / 2 + 1 = 2, and being odd it
    // is the Y.
    int point() const { return fIndex / 2 + 1; }
    bool isX() const { return fIndex % 2 == 0; }
    TMerak_Softedge *control() const;

    bool isValid() const override { return control() != nullptr; }
    // No QObject stands behind a coordinate, so Qt cannot find it through the factory; the curve
    // registers it by hand.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Point %1 %2").arg(point()).arg(isX() ? QLatin1Char('X') : QLatin1Char('Y'));
        if (t == QAccessible::Value)
            return QString::number(currentValue().toInt());
        return QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    // A square in screen pixels around the point's handle: centre (100, 80) with a reach of 5
    // would start at (95, 75) and be 10 wide. The X and the Y of a point share it.
    QRect rect() const override
    {
        TMerak_Softedge *c = control();
        if (!c)
            return {};
        const QPoint centre = c->mapToGlobal(c->PointPixel(point()));
        const int reach = MerakSoftedgeLogic::HandleReach;
        return QRect(centre - QPoint(reach, reach), QSize(2 * reach, 2 * reach));
    }
    QAccessible::Role role() const override { return QAccessible::Slider; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        TMerak_Softedge *c = control();
        // With the control gone, the coordinate reports itself disabled and invisible.
        s.disabled = !c || !c->isEnabled();
        s.invisible = !c || !c->isVisible();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface *>(this) : nullptr;
    }

    QVariant currentValue() const override
    {
        TMerak_Softedge *c = control();
        if (!c)
            return 0;
        return point() == 1 ? (isX() ? c->X1() : c->Y1()) : (isX() ? c->X2() : c->Y2());
    }
    void setCurrentValue(const QVariant &value) override
    {
        // Once the control is gone, a change is dropped silently.
        if (TMerak_Softedge *c = control())
            c->ProposeCoordinate(point(), isX(), value.toInt());
    }
    QVariant maximumValue() const override { return isX() ? MerakSoftedgeLogic::XMax : MerakSoftedgeLogic::YMax; }
    QVariant minimumValue() const override { return isX() ? MerakSoftedgeLogic::XMin : MerakSoftedgeLogic::YMin; }
    QVariant minimumStepSize() const override { return 1; }

private:
    AccessibleSoftedge *fCurve;
    int fIndex;
};

// The blending curve: a picture of its two points, each coordinate a slider of its own.
class AccessibleSoftedge : public QAccessibleWidget
{
public:
    explicit AccessibleSoftedge(TMerak_Softedge *curve)
        : QAccessibleWidget(curve, QAccessible::Graphic)
    {
        for (int i = 0; i < int(fCoordinates.size()); ++i) {
            fCoordinates[std::size_t(i)] = new AccessibleCurveCoordinate(this, i);
            // Registering hands the object to Qt's accessibility cache; the id is what the
            // destructor needs to remove it.
            fIds[std::size_t(i)] = QAccessible::registerAccessibleInterface(fCoordinates[std::size_t(i)]);
        }
    }
    ~AccessibleSoftedge() override
    {
        // This also deletes the coordinate object, so deleting through fCoordinates as well would
        // free it twice.
        for (QAccessible::Id id : fIds)
            QAccessible::deleteAccessibleInterface(id);
    }
    TMerak_Softedge *curve() const { return static_cast<TMerak_Softedge *>(widget()); }

    int childCount() const override { return int(fCoordinates.size()); }
    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 && index < childCount() ? fCoordinates[std::size_t(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Comparing addresses is enough, as child() hands out these same objects.
        for (int i = 0; i < childCount(); ++i)
            if (fCoordinates[std::size_t(i)] == child)
                return i;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Both coordinates of a point cover the same square, so a hit yields the X, which comes
        // first. Where the two handles overlap, point 1 wins.
        for (AccessibleCurveCoordinate *c : fCoordinates)
            if (c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            const TMerak_Softedge *c = curve();
            return QStringLiteral("Point 1: %1, %2; point 2: %3, %4").arg(c->X1()).arg(c->Y1()).arg(c->X2()).arg(c->Y2());
        }
        return QAccessibleWidget::text(t);
    }

private:
    std::array<AccessibleCurveCoordinate *, 4> fCoordinates{};
    std::array<QAccessible::Id, 4> fIds{};
};

TMerak_Softedge *AccessibleCurveCoordinate::control() const
{
    // The curve's interface turns invalid when its widget is destroyed. The null then returned is
    // what the methods above test for.
    return fCurve->isValid() ? fCurve->curve() : nullptr;
}

QWindow *AccessibleCurveCoordinate::window() const
{
    return fCurve->window();
}

QAccessibleInterface *AccessibleCurveCoordinate::parent() const
{
    return fCurve;
}

// Qt also tries the names of an object's base classes, so a subclass gets its parent's adapter
// unless it has one of its own. Null means the class is not handled here and leaves the object to
// Qt's other factories.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // The casts below need a widget; other objects are turned away first.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("TAudioLevel") || className == QLatin1String("TAudioBalance"))
        return new AccessibleAudio(static_cast<AudioControlBase *>(object));
    if (className == QLatin1String("TDoubleItems"))
        return new AccessibleDoubleItems(static_cast<TDoubleItems *>(object));
    if (className == QLatin1String("TMerak_Softedge"))
        return new AccessibleSoftedge(static_cast<TMerak_Softedge *>(object));
    return nullptr;
}

} // namespace

namespace AccessibleControls {

void ensureInstalled()
{
    // The static local runs its initialiser once, however often this is called. Call it before the
    // controls are first queried: Qt caches the interface it made for an object and would keep the
    // generic one.
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace AccessibleControls
