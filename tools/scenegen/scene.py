"""Small helpers for writing scene files: objects with ids, components and references."""
import json


class Ref:
    """A reference to an object by id, optionally naming the component it points at."""

    def __init__(self, obj, component=None):
        self.obj = obj
        self.component = component

    def encode(self):
        if self.component:
            return {"id": self.obj.id, "component": self.component}
        return self.obj.id


class Obj:
    def __init__(self, scene, name, tag=None, active=True, pos=None, rot=None, scale=None, layer=None):
        self.scene = scene
        self.id = None
        self.name = name
        self.tag = tag
        self.active = active
        self.pos = pos
        self.rot = rot
        self.scale = scale
        self.layer = layer
        self.components = []
        self.children = []

    def child(self, name, **kw):
        c = Obj(self.scene, name, **kw)
        self.children.append(c)
        return c

    def add(self, type_name, enabled=True, **fields):
        self.components.append((type_name, enabled, fields))
        return self

    def ref(self, component=None):
        if self.id is None:
            self.id = self.scene.next_id()
        return Ref(self, component)

    def visual(self, primitive, color, scale, pos=(0, 0, 0), rot=None, name=None):
        """A child carrying only what a renderer needs."""
        v = self.child(name or self.name + "Mesh", pos=pos, rot=rot, scale=scale)
        v.add("MeshRenderer", primitive=primitive, color=list(color))
        return v


PRIMITIVE = {"cube": 0, "sphere": 1, "cylinder": 2, "capsule": 3, "plane": 4}


def encode_value(v):
    if isinstance(v, Ref):
        return v.encode()
    if isinstance(v, Obj):
        return v.ref().encode()
    if isinstance(v, list):
        return [encode_value(x) for x in v]
    if isinstance(v, tuple):
        return [encode_value(x) for x in v]
    if isinstance(v, dict):
        return {k: encode_value(x) for k, x in v.items()}
    return v


class Scene:
    def __init__(self, name, first_id=1):
        self.name = name
        self.roots = []
        self._next = first_id

    def next_id(self):
        i = self._next
        self._next += 1
        return i

    def root(self, name, **kw):
        o = Obj(self, name, **kw)
        self.roots.append(o)
        return o

    def _encode(self, o):
        d = {}
        if o.id is not None:
            d["id"] = o.id
        d["name"] = o.name
        if o.tag:
            d["tag"] = o.tag
        if o.layer is not None:
            d["layer"] = o.layer
        if not o.active:
            d["active"] = False
        if o.pos is not None:
            d["position"] = [round(float(x), 4) for x in o.pos]
        if o.rot is not None:
            d["rotation"] = [round(float(x), 4) for x in o.rot]
        if o.scale is not None:
            d["scale"] = [round(float(x), 4) for x in o.scale]
        if o.components:
            comps = []
            for type_name, enabled, fields in o.components:
                c = {"type": type_name}
                if not enabled:
                    c["enabled"] = False
                if fields:
                    c["fields"] = {k: encode_value(v) for k, v in fields.items()}
                comps.append(c)
            d["components"] = comps
        if o.children:
            d["children"] = [self._encode(c) for c in o.children]
        return d

    def to_json(self, extra_roots=()):
        # Encoding allocates ids on first reference, so encode twice: the first pass fixes every id.
        for _ in range(2):
            objects = [self._encode(o) for o in self.roots]
        objects.extend(extra_roots)
        return json.dumps({"name": self.name, "objects": objects}, indent=1, sort_keys=False) + "\n"
