// Draws every picture of the default skin with QPainter.
//   ah_icongen <skin folder>   writes <folder>/AlarmHostUI/*.png and <folder>/DevCfg/*.png,
//                              each also as *@2x.png at twice the size
//   ah_icongen --app-icon <folder>
//                              writes the client's application icon as a hicolor theme,
//                              <folder>/<N>x<N>/apps/alarmhost-client.png
//
// One family: zones are discs, subsystems shields, hosts panels; the state is told by the
// colour and the glyph (closed lock armed, open lock disarmed, arrow around bypassed,
// crossed circle isolated, bell in alarm, check normal, dashed outline not activated).
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <cstdio>
#include <functional>

namespace {

// The drawing functions share these colours, so changing one recolours the tiles, tree icons and
// buttons that use it together. They live at file scope, which lets the lambdas below use them
// without capturing anything.
const QColor cArmed(46, 204, 113);
const QColor cDisarmed(91, 143, 185);
const QColor cBypass(245, 166, 35);
const QColor cIsolated(170, 110, 220);
const QColor cAlarm(231, 76, 60);
const QColor cNormal(190, 198, 206);
const QColor cInactive(105, 112, 120);
const QColor cActive(0, 176, 255);
const QColor cOffline(82, 88, 95);
const QColor cFace(30, 33, 38);
const QColor cWhite(245, 247, 250);

using Draw = std::function<void(QPainter&)>;

// Must be set before the first Save or AppIcon call, since both build their paths from it.
QString g_strRoot;
// Counts files, not pictures: one successful Save adds two, the plain file and its @2x twin.
int g_nWritten = 0;
// Once set it stays set. A failed write doesn't stop the run, it only turns the exit code of main
// into 1.
bool g_bFailed = false;

// Everything is drawn in a 100 x 100 space mapped onto the picture's drawing area.
bool SaveAt(const QString& strPath, int nCanvas, int nArea, const Draw& draw)
{
    QImage image(nCanvas, nCanvas, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this fill the undrawn parts would show
    // garbage instead of being transparent.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The scale comes from nArea, not nCanvas. With canvas 24 and area 18, unit 100 lands on
        // pixel 18 and leaves 6 pixels free at the right and bottom. Nothing clips to the area, so
        // a drawing that goes past 100 spills into that margin.
        p.scale(nArea / 100.0, nArea / 100.0);
        draw(p);
    }
    // QImage::save doesn't create folders. The result of mkpath is not looked at, because a
    // missing folder makes the save below fail and be reported there.
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    if (!image.save(strPath, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(strPath));
        g_bFailed = true;
        return false;
    }
    ++g_nWritten;
    return true;
}

// Each picture at its size and, as NAME@2x.png, drawn anew at twice the size for 2x screens.
void Save(const QString& strRelPath, int nCanvas, int nArea, const Draw& draw)
{
    const QString strPath = g_strRoot + QLatin1Char('/') + strRelPath;
    QString strPath2x = strPath;
    strPath2x.insert(strPath2x.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    // The large picture is tried only if the small one was written, so a bad folder gives one
    // message per picture. As draw runs twice, it must not keep state between calls.
    if (SaveAt(strPath, nCanvas, nArea, draw))
        SaveAt(strPath2x, nCanvas * 2, nArea * 2, draw);
}

QPen Pen(const QColor& c, double w, Qt::PenStyle style = Qt::SolidLine)
{
    // The width is in drawing units and shrinks with the painter's scale: width 10 inside a box 52
    // units wide is 5.2 units, or about 2.9 pixels on a 56 pixel tile. The round cap adds half the
    // width beyond each line end.
    QPen pen(c, w, style, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

// Runs draw with the 100-unit space mapped onto rect.
void In(QPainter& p, const QRectF& rect, const Draw& draw)
{
    // Restoring at the end also brings back the caller's pen and brush, so colours set inside draw
    // don't leak out.
    p.save();
    // Translate has to come before scale, so that the corner is measured in the caller's units.
    // For the box (24, 24, 52, 52) the inner point (50, 50) lands on 24 + 26 = 50. A box that
    // isn't square stretches the drawing, and nothing is clipped to it.
    p.translate(rect.topLeft());
    p.scale(rect.width() / 100.0, rect.height() / 100.0);
    draw(p);
    p.restore();
}

// ---- glyphs -----------------------------------------------------------------------------

void LockBody(QPainter& p, const QColor& c, const QColor& hole)
{
    // The keyhole is painted over the body, not cut out of it, so the caller passes the colour
    // that should seem to show through.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(22, 44, 56, 44), 8, 8);
    p.setBrush(hole);
    p.drawEllipse(QPointF(50, 61), 6.5, 6.5);
    p.drawRect(QRectF(47, 62, 6, 14));
}

void LockClosed(QPainter& p, const QColor& c, const QColor& hole)
{
    QPainterPath shackle;
    shackle.moveTo(33, 46);
    shackle.lineTo(33, 32);
    // The arc's box is centred on (50, 30). Qt counts angles counter-clockwise, so starting at 180
    // and sweeping -180 runs from the left side over the top to the right; a positive sweep would
    // hang the bow downwards.
    shackle.arcTo(QRectF(33, 12, 34, 36), 180, -180);
    shackle.lineTo(67, 46);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(c, 10));
    p.drawPath(shackle);
    // Drawn last so that the body, whose top is at 44, covers the shackle ends at 46 and their
    // round caps.
    LockBody(p, c, hole);
}

void LockOpen(QPainter& p, const QColor& c, const QColor& hole)
{
    // The shackle swings up and out of the body on the left.
    QPainterPath shackle;
    shackle.moveTo(67, 46);
    shackle.lineTo(67, 26);
    shackle.arcTo(QRectF(33, 6, 34, 36), 0, 180);
    // The left leg stops at 30, and its cap reaches 35, which leaves a gap of 9 units above the
    // body. The right leg goes down to 46 and stays anchored in it.
    shackle.lineTo(33, 30);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(c, 10));
    p.drawPath(shackle);
    LockBody(p, c, hole);
}

void Check(QPainter& p, const QColor& c, double w = 12)
{
    QPainterPath path;
    path.moveTo(22, 52);
    path.lineTo(42, 72);
    path.lineTo(78, 30);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(c, w));
    p.drawPath(path);
}

// The head is built pointing right and then turned; with y running down, a positive angle turns
// clockwise, so 90 points down. The foremost corner lies 0.9 * size beyond tip, so tip is a point
// inside the head, not its end.
void ArrowHead(QPainter& p, const QColor& c, const QPointF& tip, double angleDeg, double size)
{
    p.save();
    p.translate(tip);
    p.rotate(angleDeg);
    QPolygonF head;
    head << QPointF(size * 0.9, 0) << QPointF(-size * 0.5, -size * 0.75) << QPointF(-size * 0.5, size * 0.75);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(head);
    p.restore();
}

// A path that goes around the point it avoids.
void Bypass(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(50, 54), 9, 9);
    QPainterPath arc;
    arc.moveTo(14, 70);
    arc.cubicTo(14, 10, 86, 10, 80, 60);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(c, 10));
    p.drawPath(arc);
    // The curve arrives at (80, 60) heading down and slightly left, at about 97 degrees, which the
    // 95 here follows. The base of the head lies near y = 64, within the round cap of the stroke
    // that reaches 65, so the two join without a gap.
    ArrowHead(p, c, QPointF(80, 72), 95, 16);
}

void Crossed(QPainter& p, const QColor& c)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(c, 11));
    p.drawEllipse(QPointF(50, 50), 32, 32);
    // The ends lie about 31 units from the centre, just inside the ring's radius of 32, so the
    // line merges with the ring and doesn't stick out.
    p.drawLine(QPointF(28, 28), QPointF(72, 72));
}

void Bell(QPainter& p, const QColor& c)
{
    QPainterPath body;
    body.moveTo(50, 20);
    body.cubicTo(33, 20, 29, 36, 29, 50);
    body.lineTo(29, 62);
    body.lineTo(20, 73);
    body.lineTo(80, 73);
    body.lineTo(71, 62);
    body.lineTo(71, 50);
    body.cubicTo(71, 36, 67, 20, 50, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(body);
    p.drawEllipse(QPointF(50, 17), 6, 6);
    p.drawEllipse(QPointF(50, 80), 8, 7);
}

// The strokes stay left of x = 16 and right of x = 84 apart from their caps, clear of the bell's
// 20 to 80, so both glyphs can be drawn in the same box.
void Flash(QPainter& p, const QColor& c)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(c, 7));
    p.drawLine(QPointF(16, 30), QPointF(7, 22));
    p.drawLine(QPointF(12, 48), QPointF(2, 48));
    p.drawLine(QPointF(84, 30), QPointF(93, 22));
    p.drawLine(QPointF(88, 48), QPointF(98, 48));
}

void Power(QPainter& p, const QColor& c, double w = 11)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(c, w));
    // drawArc takes sixteenths of a degree. The arc starts at 125 and sweeps 290 to 415, which is
    // 55, and so leaves a gap of 70 degrees centred on the top, where the vertical line passes.
    p.drawArc(QRectF(20, 22, 60, 60), 125 * 16, 290 * 16);
    p.drawLine(QPointF(50, 12), QPointF(50, 48));
}

void Lightning(QPainter& p, const QColor& c)
{
    QPolygonF bolt;
    bolt << QPointF(58, 0) << QPointF(12, 58) << QPointF(44, 58) << QPointF(30, 100)
         << QPointF(88, 36) << QPointF(56, 36) << QPointF(80, 0);
    // The dark outline keeps the bolt apart from whatever it is drawn over.
    p.setPen(Pen(QColor(42, 46, 51), 5));
    p.setBrush(c);
    p.drawPolygon(bolt);
}

// ---- bases ------------------------------------------------------------------------------

QPainterPath ShieldPath()
{
    QPainterPath path;
    path.moveTo(50, 7);
    path.lineTo(88, 18);
    path.lineTo(88, 46);
    path.cubicTo(88, 71, 71, 87, 50, 96);
    path.cubicTo(29, 87, 12, 71, 12, 46);
    path.lineTo(12, 18);
    path.closeSubpath();
    return path;
}

// Alpha runs from 0 to 255; the 40 used by the bases lets about 16 percent of the colour through
// over the dark face.
QColor Tint(const QColor& c, int alpha)
{
    QColor t(c);
    t.setAlpha(alpha);
    return t;
}

// A solid disc is filled with the state colour and needs a glyph in another colour. A plain one
// has a dark face with a faint tint. A dashed one keeps the dark face without the tint.
void Disc(QPainter& p, const QColor& c, bool bSolid = false, bool bDashed = false)
{
    p.setBrush(bSolid ? QBrush(c) : QBrush(cFace));
    p.setPen(Pen(c, 5, bDashed ? Qt::DashLine : Qt::SolidLine));
    // Radius 45 plus half the pen width gives 47.5, which keeps the ring inside the 100-unit
    // space.
    p.drawEllipse(QPointF(50, 50), 45, 45);
    if (!bSolid && !bDashed) {
        p.setPen(Qt::NoPen);
        p.setBrush(Tint(c, 40));
        p.drawEllipse(QPointF(50, 50), 42, 42);
    }
}

// Unlike Disc, the dashed form fills nothing, so the background shows through the shield.
void Shield(QPainter& p, const QColor& c, bool bSolid = false, bool bDashed = false)
{
    const QPainterPath path = ShieldPath();
    p.setPen(Qt::NoPen);
    p.setBrush(bSolid ? QBrush(c) : QBrush(cFace));
    if (!bDashed)
        p.drawPath(path);
    if (!bSolid && !bDashed) {
        p.setBrush(Tint(c, 40));
        p.drawPath(path);
    }
    // The outline goes on after the fills, otherwise they would cover the inner half of its width.
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(c, 5, bDashed ? Qt::DashLine : Qt::SolidLine));
    p.drawPath(path);
}

const QRectF rDiscGlyph(24, 24, 52, 52);
// Centred at y = 47 rather than 50 and smaller than the disc's box, because the shield narrows
// towards its lower tip.
const QRectF rShieldGlyph(27, 24, 46, 46);

// ---- tiles (56 px) ----------------------------------------------------------------------

const int nTile = 56;

void ZoneTiles()
{
    Save("AlarmHostUI/fangqubufang.png", nTile, nTile, [](QPainter& p) {
        Disc(p, cArmed);
        In(p, rDiscGlyph, [](QPainter& q) { LockClosed(q, cArmed, cFace); });
    });
    Save("AlarmHostUI/fangquchefang.png", nTile, nTile, [](QPainter& p) {
        Disc(p, cDisarmed);
        In(p, rDiscGlyph, [](QPainter& q) { LockOpen(q, cDisarmed, cFace); });
    });
    Save("AlarmHostUI/fangquzhengchang.png", nTile, nTile, [](QPainter& p) {
        Disc(p, cNormal);
        In(p, rDiscGlyph, [](QPainter& q) { Check(q, cNormal); });
    });
    Save("AlarmHostUI/fangqupanglu.png", nTile, nTile, [](QPainter& p) {
        Disc(p, cBypass);
        In(p, rDiscGlyph, [](QPainter& q) { Bypass(q, cBypass); });
    });
    Save("AlarmHostUI/fangqugeli.png", nTile, nTile, [](QPainter& p) {
        Disc(p, cIsolated);
        In(p, rDiscGlyph, [](QPainter& q) { Crossed(q, cIsolated); });
    });
    Save("AlarmHostUI/fangqubaojing.png", nTile, nTile, [](QPainter& p) {
        // On a solid base the glyph has to be white, as the state colour would vanish into the
        // fill.
        Disc(p, cAlarm, true);
        In(p, QRectF(20, 22, 60, 56), [](QPainter& q) { Bell(q, cWhite); Flash(q, cWhite); });
    });
    Save("AlarmHostUI/fangquxiaojing.png", nTile, nTile, [](QPainter& p) {
        Disc(p, cNormal);
        In(p, QRectF(20, 20, 50, 50), [](QPainter& q) { Bell(q, cNormal); });
        // The badge comes after the bell and covers its lower right part. Its box is only 34 units
        // wide, so the check gets width 14, about 2.7 pixels at 56, where the default 12 would
        // give 2.3.
        In(p, QRectF(50, 50, 34, 34), [](QPainter& q) {
            q.setPen(Qt::NoPen);
            q.setBrush(cArmed);
            q.drawEllipse(QPointF(50, 50), 50, 50);
            Check(q, cFace, 14);
        });
    });
}

void SubsystemTiles()
{
    Save("AlarmHostUI/zixitongzhengchang.png", nTile, nTile, [](QPainter& p) {
        Shield(p, cNormal);
        In(p, rShieldGlyph, [](QPainter& q) { Check(q, cNormal); });
    });
    Save("AlarmHostUI/zixitongjihuo.png", nTile, nTile, [](QPainter& p) {
        Shield(p, cActive);
        In(p, rShieldGlyph, [](QPainter& q) { Power(q, cActive); });
    });
    Save("AlarmHostUI/zixitongweijihuo.png", nTile, nTile, [](QPainter& p) {
        Shield(p, cInactive, false, true);
        In(p, rShieldGlyph, [](QPainter& q) { Power(q, cInactive, 9); });
    });
    Save("AlarmHostUI/zixitongbufang.png", nTile, nTile, [](QPainter& p) {
        Shield(p, cArmed);
        In(p, rShieldGlyph, [](QPainter& q) { LockClosed(q, cArmed, cFace); });
    });
    Save("AlarmHostUI/zixitongchefang.png", nTile, nTile, [](QPainter& p) {
        Shield(p, cDisarmed);
        In(p, rShieldGlyph, [](QPainter& q) { LockOpen(q, cDisarmed, cFace); });
    });
    Save("AlarmHostUI/zixitongbaojing.png", nTile, nTile, [](QPainter& p) {
        Shield(p, cAlarm, true);
        In(p, QRectF(22, 20, 56, 54), [](QPainter& q) { Bell(q, cWhite); Flash(q, cWhite); });
    });
    // Part armed: the left half armed, the right half disarmed.
    Save("AlarmHostUI/partdefence.png", nTile, nTile, [](QPainter& p) {
        p.save();
        // Both halves are whole shields drawn in the same place, each seen through its own clip,
        // so their outlines and locks meet exactly at x = 50.
        p.setClipRect(QRectF(50, 0, 50, 100));
        Shield(p, cDisarmed);
        In(p, rShieldGlyph, [](QPainter& q) { LockClosed(q, cDisarmed, cFace); });
        // setClipRect replaces the earlier clip by default. If it were intersected instead, the
        // second half would come out empty.
        p.setClipRect(QRectF(0, 0, 50, 100));
        Shield(p, cArmed);
        In(p, rShieldGlyph, [](QPainter& q) { LockClosed(q, cArmed, cFace); });
        // Drops the clip before the divider is drawn; otherwise only its left half would appear.
        p.restore();
        p.setPen(Pen(cFace, 3));
        p.drawLine(QPointF(50, 8), QPointF(50, 94));
    });
}

// ---- tree (16 px) -----------------------------------------------------------------------

const int nTree = 16;

void HostPanel(QPainter& p, const QColor& body, bool bDim)
{
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(4, 10, 92, 80), 14, 14);
    p.setBrush(bDim ? QColor(50, 54, 60) : QColor(22, 23, 27));
    p.drawRoundedRect(QRectF(16, 22, 68, 24), 5, 5);
    // At alpha 200 a little of the body colour shows through the dots. In the dim form they are
    // opaque grey, like the window above.
    p.setBrush(bDim ? QColor(50, 54, 60) : QColor(22, 23, 27, 200));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(26 + i * 24, 68), 7, 7);
}

// The pen has the fill's colour and only enlarges the disc, from radius 27 to 31. It thus reaches
// 103 and is cut slightly at the right and bottom edge of the picture. The glyph's box is centred
// on the disc at (72, 72).
void Badge(QPainter& p, const Draw& glyph)
{
    p.setPen(Pen(QColor(42, 46, 51), 8));
    p.setBrush(QColor(42, 46, 51));
    p.drawEllipse(QPointF(72, 72), 27, 27);
    In(p, QRectF(48, 48, 48, 48), glyph);
}

void TreeIcons()
{
    Save("AlarmHostUI/AlarmHostOnline.png", nTree, nTree, [](QPainter& p) {
        HostPanel(p, cActive, false);
    });
    Save("AlarmHostUI/AlarmHostOffline.png", nTree, nTree, [](QPainter& p) {
        HostPanel(p, cOffline, true);
        p.setPen(Pen(QColor(150, 156, 163), 10));
        p.drawLine(QPointF(10, 92), QPointF(90, 8));
    });
    Save("AlarmHostUI/AlarmHostDefence.png", nTree, nTree, [](QPainter& p) {
        HostPanel(p, cArmed, false);
        Badge(p, [](QPainter& q) { LockClosed(q, cWhite, cArmed); });
    });
    Save("AlarmHostUI/AlarmHostWithDraw.png", nTree, nTree, [](QPainter& p) {
        HostPanel(p, cNormal, false);
        Badge(p, [](QPainter& q) { LockOpen(q, cDisarmed.lighter(130), QColor(42, 46, 51)); });
    });

    // Returns a drawing function for Save. Colour and flag are captured by value because the
    // parameters are gone by the time Save calls it. The filled form has a darker outline of its
    // own colour, in place of the dark face that Shield uses.
    const auto shield = [](const QColor& c, bool bDashed) {
        return [c, bDashed](QPainter& p) {
            const QPainterPath path = ShieldPath();
            if (bDashed) {
                p.setBrush(Qt::NoBrush);
                p.setPen(Pen(c, 9, Qt::DashLine));
            } else {
                p.setBrush(c);
                p.setPen(Pen(c.darker(140), 6));
            }
            p.drawPath(path);
        };
    };
    Save("AlarmHostUI/zixitong.png", nTree, nTree, shield(cNormal, false));
    Save("AlarmHostUI/zixitonglixian.png", nTree, nTree, shield(cOffline.lighter(115), false));
    Save("AlarmHostUI/Subsystembufang.png", nTree, nTree, [shield](QPainter& p) {
        shield(cArmed, false)(p);
        // The keyhole takes the shield's fill colour, so it looks like a hole through the lock.
        In(p, QRectF(26, 22, 48, 48), [](QPainter& q) { LockClosed(q, cFace, cArmed); });
    });
    Save("AlarmHostUI/Subsystempanglu.png", nTree, nTree, shield(cBypass, false));
    Save("AlarmHostUI/Subsystemchefang.png", nTree, nTree, shield(cDisarmed, false));
    Save("AlarmHostUI/jiedianweijihuo.png", nTree, nTree, shield(cInactive.lighter(120), true));
    // In alarm: the tile's solid red shield with its bell, and the host with a bell badge.
    Save("AlarmHostUI/SubsystemAlarm.png", nTree, nTree, [](QPainter& p) {
        Shield(p, cAlarm, true);
        In(p, QRectF(24, 22, 52, 50), [](QPainter& q) { Bell(q, cWhite); });
    });
    Save("AlarmHostUI/AlarmHostAlarm.png", nTree, nTree, [](QPainter& p) {
        HostPanel(p, cAlarm, false);
        Badge(p, [](QPainter& q) { Bell(q, cAlarm.lighter(140)); });
    });
}

// ---- command buttons: 24 x 24, the picture in the top-left 18 x 18 ----------------------

const int nBtnCanvas = 24;
// Area and canvas both double for the @2x file, so it has a 36 pixel picture on a 48 pixel canvas
// and the same proportions.
const int nBtnArea = 18;

void ButtonIcons()
{
    Save("AlarmHostUI/lijibufang.png", nBtnCanvas, nBtnArea, [](QPainter& p) {
        LockClosed(p, cArmed, QColor(42, 46, 51));
    });
    Save("AlarmHostUI/qiangzhibufang.png", nBtnCanvas, nBtnArea, [](QPainter& p) {
        // The box starts at -8, but the lock's body starts at 22 within it and lands at about
        // 10.5, so nothing is cut off. The shift makes room for the bolt on the right.
        In(p, QRectF(-8, 8, 84, 92), [](QPainter& q) { LockClosed(q, cArmed, QColor(42, 46, 51)); });
        In(p, QRectF(50, 0, 50, 76), [](QPainter& q) { Lightning(q, QColor(255, 200, 40)); });
    });
    Save("AlarmHostUI/chefang.png", nBtnCanvas, nBtnArea, [](QPainter& p) {
        LockOpen(p, cDisarmed.lighter(125), QColor(42, 46, 51));
    });
    Save("AlarmHostUI/zhengchang.png", nBtnCanvas, nBtnArea, [](QPainter& p) { Check(p, cNormal, 14); });
    Save("AlarmHostUI/panglu.png", nBtnCanvas, nBtnArea, [](QPainter& p) { Bypass(p, cBypass); });
    Save("AlarmHostUI/geli.png", nBtnCanvas, nBtnArea, [](QPainter& p) { Crossed(p, cIsolated); });
    Save("AlarmHostUI/xiaojing.png", nBtnCanvas, nBtnArea, [](QPainter& p) {
        Bell(p, cAlarm);
        // The wide dark stroke must come first: the narrower one on top leaves 3.5 units of it on
        // each side, which separates the slash from the bell.
        p.setPen(Pen(QColor(42, 46, 51), 16));
        p.drawLine(QPointF(14, 14), QPointF(86, 86));
        p.setPen(Pen(cNormal, 9));
        p.drawLine(QPointF(14, 14), QPointF(86, 86));
    });
    // The Activate button shows what it turns on; UnActivate a switched-off power sign.
    Save("AlarmHostUI/weijihuo.png", nBtnCanvas, nBtnArea, [](QPainter& p) { Power(p, cActive, 12); });
    Save("AlarmHostUI/jihuo.png", nBtnCanvas, nBtnArea, [](QPainter& p) {
        Power(p, cInactive.lighter(140), 12);
        p.setPen(Pen(QColor(42, 46, 51), 16));
        p.drawLine(QPointF(12, 88), QPointF(88, 12));
        p.setPen(Pen(cAlarm, 9));
        p.drawLine(QPointF(12, 88), QPointF(88, 12));
    });
}

// ---- fold buttons -----------------------------------------------------------------------

void FoldButtons()
{
    // A local colour, unlike the palette above, so the lambdas have to capture it.
    const QColor c(200, 205, 212);
    Save("DevCfg/RightButton.png", 16, 16, [c](QPainter& p) {
        QPolygonF tri;
        tri << QPointF(34, 20) << QPointF(74, 50) << QPointF(34, 80);
        // Stroking in the fill colour with round joins rounds the corners and grows the triangle
        // by 3 units all round.
        p.setPen(Pen(c, 6));
        p.setBrush(c);
        p.drawPolygon(tri);
    });
    Save("DevCfg/DownButton.png", 16, 16, [c](QPainter& p) {
        QPolygonF tri;
        tri << QPointF(20, 34) << QPointF(80, 34) << QPointF(50, 74);
        p.setPen(Pen(c, 6));
        p.setBrush(c);
        p.drawPolygon(tri);
    });
}

} // namespace

// The host panel of the tree, armed, at every size a desktop asks a theme for.
void AppIcon()
{
    // Calls SaveAt directly, so no @2x files appear here: each size has its own folder, such as
    // 48x48/apps, and fills its whole canvas.
    for (const int nSize : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString strPath = QStringLiteral("%1/%2x%2/apps/alarmhost-client.png").arg(g_strRoot).arg(nSize);
        SaveAt(strPath, nSize, nSize, [](QPainter& p) {
            HostPanel(p, cActive, false);
            Badge(p, [](QPainter& q) { LockClosed(q, cWhite, cArmed); });
        });
    }
}

int main(int argc, char* argv[])
{
    // Must be set before QGuiApplication is created, which picks the platform plugin. Offscreen
    // lets the tool run without a display, and a value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor removes Qt's own options from argc and argv, so the arguments are counted
    // only after it. No event loop is started, since all painting is done directly.
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--app-icon") {
        g_strRoot = QString::fromLocal8Bit(argv[2]);
        AppIcon();
        std::printf("%d pictures written under %s\n", g_nWritten, qPrintable(g_strRoot));
        return g_bFailed ? 1 : 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: ah_icongen <skin folder, e.g. Skin/theme1> | --app-icon <folder>\n");
        // Exit code 2 means wrong arguments, 1 means at least one picture could not be written, 0
        // means all were.
        return 2;
    }
    g_strRoot = QString::fromLocal8Bit(argv[1]);
    ZoneTiles();
    SubsystemTiles();
    TreeIcons();
    ButtonIcons();
    FoldButtons();
    std::printf("%d pictures written under %s\n", g_nWritten, qPrintable(g_strRoot));
    return g_bFailed ? 1 : 0;
}
