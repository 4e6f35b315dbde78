/*
 * Disables GL_COLOR_SUM on construction and enables it again on destruction, only if it was on
 * before.
 */
#include "render/cColourSumOff.h"
#include <GL/gl.h>
#include <GL/glext.h>

namespace ruk
{
cColourSumOff::cColourSumOff(bool active) : m_restore(active && isOn())
{
    if (m_restore)
        glDisable(GL_COLOR_SUM);
}

cColourSumOff::~cColourSumOff()
{
    if (m_restore)
        glEnable(GL_COLOR_SUM);
}

bool cColourSumOff::isOn() { return glIsEnabled(GL_COLOR_SUM) == GL_TRUE; }
}
