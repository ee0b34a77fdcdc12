#pragma once

#include <QPointF>
#include <QPointingDevice>
#include <QSizeF>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <QList>
#include <QTest>

// Fingers and pens for tests that make Podium's windows in their own
// process: the toolkit's own touch and tablet input, delivered to a real
// window as a touch screen or a tablet would deliver it.
namespace touch {

// A touch screen the toolkit knows (for QTest::touchEvent too), made once.
inline QPointingDevice *screen()
{
    static QPointingDevice *device = QTest::createTouchDevice(
        QInputDevice::DeviceType::TouchScreen, QInputDevice::Capability::Position | QInputDevice::Capability::Area);
    return device;
}

// One contact: which finger, where on the widget, how wide (0: a fingertip
// of no reported size).
struct Contact {
    int id;
    QPointF at;
    QEventPoint::State state;
    qreal diameter = 0;
};

// Delivers one touch event with these contacts, sizes included (which
// QTest::touchEvent cannot give), to the widget's window.
inline void send(QWidget *widget, const QList<Contact> &contacts)
{
    QList<QWindowSystemInterface::TouchPoint> points;
    for (const Contact &c : contacts) {
        QWindowSystemInterface::TouchPoint p;
        p.id = c.id;
        p.state = c.state;
        p.pressure = c.state == QEventPoint::State::Released ? 0 : 1;
        const QPointF global = widget->mapToGlobal(c.at);
        const qreal size = c.diameter > 0 ? c.diameter : 1;
        p.area = QRectF(global - QPointF(size / 2, size / 2), QSizeF(size, size));
        p.normalPosition = QPointF(global.x() / 1920, global.y() / 1080);
        points.append(p);
    }
    QWindowSystemInterface::handleTouchEvent<QWindowSystemInterface::SynchronousDelivery>(widget->window()->windowHandle(),
                                                                                        screen(), points);
}

// A tablet's pen.
inline QPointingDevice *pen(QPointingDevice::PointerType end)
{
    static QPointingDevice *tip = nullptr;
    static QPointingDevice *eraser = nullptr;
    QPointingDevice *&device = end == QPointingDevice::PointerType::Eraser ? eraser : tip;
    if (!device) {
        device = new QPointingDevice(QStringLiteral("test pen"), 4712, QInputDevice::DeviceType::Stylus, end,
                                     QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3,
                                     QString(), QPointingDeviceUniqueId::fromNumericId(4712));
        QWindowSystemInterface::registerInputDevice(device);
    }
    return device;
}

// A tablet report: the pen at `at` on the widget with these buttons down
// (none: hovering or lifted) and this pressure.
inline void tablet(QWidget *widget, QPointF at, Qt::MouseButtons buttons, qreal pressure,
                   QPointingDevice::PointerType end = QPointingDevice::PointerType::Pen)
{
    QWindow *window = widget->window()->windowHandle();
    const QPointF global = widget->mapToGlobal(at);
    QWindowSystemInterface::handleTabletEvent(window, pen(end), window->mapFromGlobal(global), global, buttons, pressure,
                                              0, 0, 0, 0, 0, Qt::NoModifier);
    QWindowSystemInterface::flushWindowSystemEvents();
}

} // namespace touch
