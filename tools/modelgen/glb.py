"""A small glTF 2.0 binary writer for the model generator: one mesh per node, one primitive per
material, flat normals, 32-bit indices. Output is byte-for-byte stable for the same input. A node
may carry a coarse version of its mesh for far copies: another mesh, named in the node's extras as
{"coarse": {"mesh": index, "error": metres its outline strays}}, used by no node of its own.

glTF is right-handed; the game is left-handed (x right, y up, z forward). The files mirror x so
they open the right way round in any glTF viewer; the game's reader mirrors it back.
"""
import json
import struct

from parts import visible


def _round(v):
    return float("%.5f" % v)


def write(path, nodes, materials, extras):
    """nodes: [(name, node_extras, Mesh[, coarse Mesh])], materials: {name: (rgb, metallic, roughness[, extras])}."""
    data = build(nodes, materials, extras)
    with open(path, "wb") as f:
        f.write(data)


def build(nodes, materials, extras):
    used = sorted({m for node in nodes for mesh in node[2:] if mesh is not None for m in mesh.groups})
    mat_index = {m: i for i, m in enumerate(used)}
    bin_parts = []
    offset = 0
    views, accessors, meshes, gl_nodes = [], [], [], []

    def add_view(blob, target):
        nonlocal offset
        pad = (-len(blob)) % 4
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob), "target": target})
        bin_parts.append(blob + b"\0" * pad)
        offset += len(blob) + pad
        return len(views) - 1

    def add_mesh(name, mesh):
        """The mesh's index, or None for a mesh of no triangles."""
        prims = []
        mesh = visible(mesh)
        for material in sorted(mesh.groups):
            tris = mesh.groups[material]
            if not tris:
                continue
            # Texture coordinates, for the materials that show a picture: one (a, b, c) per triangle.
            coords = mesh.uv.get(material)
            pos, nrm, tex, idx, seen = [], [], [], [], {}
            for t, (a, b, c, n) in enumerate(tris):
                uv = coords[t] if coords else ((0, 0), (0, 0), (0, 0))
                # Mirror x; the mirror reverses the winding, so b and c swap.
                for p, q in ((a, uv[0]), (c, uv[2]), (b, uv[1])):
                    key = (-_round(p[0]), _round(p[1]), _round(p[2]), -_round(n[0]), _round(n[1]), _round(n[2]),
                           _round(q[0]), _round(q[1]))
                    if key not in seen:
                        seen[key] = len(pos)
                        pos.append(key[:3])
                        nrm.append(key[3:6])
                        tex.append(key[6:])
                    idx.append(seen[key])
            pblob = b"".join(struct.pack("<3f", *p) for p in pos)
            nblob = b"".join(struct.pack("<3f", *p) for p in nrm)
            iblob = b"".join(struct.pack("<I", i) for i in idx)
            pv, nv, iv = add_view(pblob, 34962), add_view(nblob, 34962), add_view(iblob, 34963)
            lo = [min(p[k] for p in pos) for k in range(3)]
            hi = [max(p[k] for p in pos) for k in range(3)]
            accessors.append({"bufferView": pv, "componentType": 5126, "count": len(pos), "type": "VEC3",
                              "min": lo, "max": hi})
            accessors.append({"bufferView": nv, "componentType": 5126, "count": len(nrm), "type": "VEC3"})
            accessors.append({"bufferView": iv, "componentType": 5125, "count": len(idx), "type": "SCALAR"})
            n0 = len(accessors) - 3
            attributes = {"POSITION": n0, "NORMAL": n0 + 1}
            if coords:
                tv = add_view(b"".join(struct.pack("<2f", *q) for q in tex), 34962)
                accessors.append({"bufferView": tv, "componentType": 5126, "count": len(tex), "type": "VEC2"})
                attributes["TEXCOORD_0"] = len(accessors) - 1
            prims.append({"attributes": attributes, "indices": n0 + 2, "material": mat_index[material]})
        if not prims:
            return None
        meshes.append({"name": name, "primitives": prims})
        return len(meshes) - 1

    for node_entry in nodes:
        name, node_extras, mesh = node_entry[:3]
        node = {"name": name, "extras": node_extras}
        at = add_mesh(name, mesh)
        if at is not None:
            node["mesh"] = at
        # A far version of the node's mesh, and how far its outline strays from the near one.
        far = node_entry[3] if len(node_entry) > 3 else None
        if at is not None and far is not None:
            far_at = add_mesh(name + ".coarse", far)
            if far_at is not None:
                node["extras"] = dict(node_extras, coarse={"mesh": far_at, "error": _round(far.coarse_error)})
        gl_nodes.append(node)

    gl_materials = []
    for m in used:
        rgb, metallic, roughness = materials[m.split("@")[0]][:3]
        material = {"name": m, "pbrMetallicRoughness": {
            "baseColorFactor": [rgb[0], rgb[1], rgb[2], 1.0], "metallicFactor": metallic,
            "roughnessFactor": roughness}}
        # A fourth entry says what else the material carries: the picture our code paints on it
        # ("texture") and what it takes from the object after its "@" ("takes").
        if len(materials[m.split("@")[0]]) > 3:
            material["extras"] = materials[m.split("@")[0]][3]
        gl_materials.append(material)
    doc = {
        "asset": {"version": "2.0", "generator": "groundworks tools/modelgen"},
        "scene": 0,
        "scenes": [{"nodes": list(range(len(gl_nodes))), "extras": extras}],
        "nodes": gl_nodes,
        "meshes": meshes,
        "materials": gl_materials,
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": offset}],
    }
    if not offset:
        # A model of no geometry (a stand-in that only hides what it dresses) has no binary chunk:
        # readers refuse an empty one.
        del doc["buffers"]
    js = json.dumps(doc, sort_keys=True, separators=(",", ":")).encode()
    js += b" " * ((-len(js)) % 4)
    binary = b"".join(bin_parts)
    chunk = struct.pack("<II", len(binary), 0x004E4942) + binary if binary else b""
    total = 12 + 8 + len(js) + len(chunk)
    return struct.pack("<III", 0x46546C67, 2, total) + struct.pack("<II", len(js), 0x4E4F534A) + js + chunk
