#!/usr/bin/env python3
"""Writes the game's skinned models as OGRE XML (data/models/*.xml).

The build converts them to binary ".mesh" and ".skeleton" files with OgreXMLConverter
and packs those into data.pack.

"stalk": a flat strip one unit wide and two high, standing on the origin, bent by a
skeleton of three bones (root at the foot, "middle" at 0.5, "tip" at 1.25).
Animations: "sway" (2 s, the middle bone leans right, then left) and "nod" (1 s, the
tip bone leans right and back).
"""
import math
import os

ROWS = 8  # segments of the strip from foot to top
HEIGHT = 2.0
WIDTH = 1.0
MIDDLE = 0.5  # heights of the bones
TIP = 1.25


def weights(y):
    """Bone weights of a vertex at height y: (bone index, weight) pairs; each vertex
    follows the highest bone below it."""
    if y < MIDDLE:
        return [(0, 1.0)]
    if y < TIP:
        return [(1, 1.0)]
    return [(2, 1.0)]


def mesh():
    vertices = []
    for row in range(ROWS + 1):
        y = HEIGHT * row / ROWS
        for side in (0, 1):
            x = (side - 0.5) * WIDTH
            vertices.append((x, y, side, 1.0 - y / HEIGHT))
    faces = []
    for row in range(ROWS):
        a, b, c, d = 2 * row, 2 * row + 1, 2 * row + 3, 2 * row + 2
        # Both windings: the strip shows from either side, whatever the mirroring.
        faces += [(a, b, c), (a, c, d), (a, c, b), (a, d, c)]
    out = ['<mesh>', '  <submeshes>',
           '    <submesh material="Stalk" usesharedvertices="false" use32bitindexes="false" '
           'operationtype="triangle_list">',
           '      <faces count="%d">' % len(faces)]
    out += ['        <face v1="%d" v2="%d" v3="%d"/>' % f for f in faces]
    # Positions and normals in a buffer of their own: skinning on the CPU replaces that
    # buffer with the animated copy, so texture coordinates sharing it would be lost.
    out += ['      </faces>', '      <geometry vertexcount="%d">' % len(vertices),
            '        <vertexbuffer positions="true" normals="true">']
    for x, y, u, v in vertices:
        out += ['          <vertex>',
                '            <position x="%g" y="%g" z="0"/>' % (x, y),
                '            <normal x="0" y="0" z="1"/>',
                '          </vertex>']
    out += ['        </vertexbuffer>',
            '        <vertexbuffer texture_coords="1" texture_coord_dimensions_0="2">']
    for x, y, u, v in vertices:
        out += ['          <vertex>', '            <texcoord u="%g" v="%g"/>' % (u, v), '          </vertex>']
    out += ['        </vertexbuffer>', '      </geometry>', '      <boneassignments>']
    for index, (x, y, u, v) in enumerate(vertices):
        for bone, weight in weights(y):
            if weight > 0:
                out.append('        <vertexboneassignment vertexindex="%d" boneindex="%d" weight="%g"/>'
                           % (index, bone, weight))
    out += ['      </boneassignments>', '    </submesh>', '  </submeshes>',
            '  <skeletonlink name="stalk.skeleton"/>', '</mesh>', '']
    return '\n'.join(out)


def keyframe(time, degrees):
    return ['            <keyframe time="%g">' % time,
            '              <translate x="0" y="0" z="0"/>',
            '              <rotate angle="%g">' % math.radians(degrees),
            '                <axis x="0" y="0" z="1"/>',
            '              </rotate>',
            '            </keyframe>']


def track(bone, keys):
    out = ['        <track bone="%s">' % bone, '          <keyframes>']
    for time, degrees in keys:
        out += keyframe(time, degrees)
    return out + ['          </keyframes>', '        </track>']


def skeleton():
    # Positions relative to the parent bone.
    bones = [("root", 0.0), ("middle", MIDDLE), ("tip", TIP - MIDDLE)]
    out = ['<skeleton>', '  <bones>']
    for index, (name, y) in enumerate(bones):
        out += ['    <bone id="%d" name="%s">' % (index, name),
                '      <position x="0" y="%g" z="0"/>' % y,
                '      <rotation angle="0">', '        <axis x="0" y="0" z="1"/>', '      </rotation>',
                '    </bone>']
    out += ['  </bones>', '  <bonehierarchy>',
            '    <boneparent bone="middle" parent="root"/>',
            '    <boneparent bone="tip" parent="middle"/>',
            '  </bonehierarchy>', '  <animations>',
            '    <animation name="sway" length="2">', '      <tracks>']
    out += track("middle", [(0, 0), (0.5, -30), (1.5, 30), (2, 0)])
    out += ['      </tracks>', '    </animation>',
            '    <animation name="nod" length="1">', '      <tracks>']
    out += track("tip", [(0, 0), (0.5, -45), (1, 0)])
    out += ['      </tracks>', '    </animation>', '  </animations>', '</skeleton>', '']
    return '\n'.join(out)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'models')
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'stalk.mesh.xml'), 'w') as f:
        f.write(mesh())
    with open(os.path.join(folder, 'stalk.skeleton.xml'), 'w') as f:
        f.write(skeleton())


if __name__ == '__main__':
    main()
