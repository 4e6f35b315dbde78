// The coin that flies from a unit to the HUD's money counter when its rent is collected.
#include "Interface/iGame.h"
#include "UI/Hud/cGameUI.h"
#include "Units/cUnitView.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include "ui/views/core/cPicture.h"

using namespace ruk;

namespace
{
// Whether a coordinate still travels toward its destination; a speed of 0 has arrived.
Bool moving(Float speed, Float at, Float dst) { return (speed > 0 && at < dst) || (speed < 0 && at > dst); }
}

void cUnitView::startFlyRentEffect(const Vector2& src)
{
    RUK_TRY
    cGameUI* factory = cGameUI::getSingletonPtr();
    // No level on the screen: no counter to fly to.
    if (!factory || !factory->getLevelUI())
        return;
    if (!m_flyRent)
    {
        m_flyRent = new cPicture(*factory->m_fly_rent);
        m_flyRent->setParent(factory->getLevelUI());
    }
    iGame* game = iGame::instance();
    m_flyRentTime = cGameConfig::loaded().rent_fly_time;
    if (m_flyRentTime <= 0)
    {
        // Without a flight time the coin lands at once.
        m_flyRentActive = false;
        m_flyRent->hide();
        game->startRentAddedEffect();
        return;
    }
    m_flyRent->setPosition(src);
    m_flyRent->show();
    m_flyRentStart = src;
    const Vector2 dst = game->getFlyRentDstPos();
    m_flyRentVelX = (dst.x - src.x) / m_flyRentTime;
    m_flyRentVelY = 0;
    m_flyRentAccY = 2 * (dst.y - src.y) / (m_flyRentTime * m_flyRentTime);
    m_flyRentElapsed = 0;
    m_flyRentActive = true;
    RUK_CATCH("void cUnitView::startFlyRentEffect( const Vector2& src_pos )")
}

void cUnitView::processFlyingRent(const Float& dt)
{
    RUK_TRY
    m_flyRentElapsed += dt;
    const Float t = m_flyRentElapsed;
    const Vector2 p = m_flyRent->getPosition();
    iGame* game = iGame::instance();
    const Vector2 dst = game->getFlyRentDstPos();
    const Bool move_x = moving(m_flyRentVelX, p.x, dst.x);
    const Bool move_y = moving(m_flyRentAccY, p.y, dst.y);
    if (!move_x && !move_y)
    {
        m_flyRentActive = false;
        m_flyRent->hide();
        game->startRentAddedEffect();
        return;
    }
    // A constant speed across and an acceleration from rest downwards: a parabola.
    m_flyRent->setPosition(Vector2(move_x ? m_flyRentStart.x + m_flyRentVelX * t : p.x,
                                   move_y ? m_flyRentStart.y + m_flyRentVelY * t + 0.5f * m_flyRentAccY * t * t
                                          : p.y));
    RUK_CATCH("void cUnitView::processFlyingRent( const Float& dt )")
}
