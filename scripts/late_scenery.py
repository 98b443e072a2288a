import random, json, os, math
R=random.Random(7)
def bg(name,w,h,base,glows,feature,seed):
    r=random.Random(seed)
    out=[f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">','<defs>']
    for i,c in enumerate(glows):
        out.append(f'<radialGradient id="g{i}"><stop offset="0" stop-color="{c}" stop-opacity="0.55"/><stop offset="0.6" stop-color="{c}" stop-opacity="0.22"/><stop offset="1" stop-color="{c}" stop-opacity="0"/></radialGradient>')
    out.append('</defs>')
    out.append(f'<rect width="{w}" height="{h}" fill="{base}"/>')
    for k in range(9):
        rx=r.uniform(0.25,0.45)*w; ry=r.uniform(0.08,0.16)*h
        cx=r.uniform(0,w); cy=r.uniform(ry,h-ry) if h>w else r.uniform(0,h)
        if w>h: cx=r.uniform(rx,w-rx); rx,ry=ry*w/h*0.5+rx*0.3,ry*1.4
        out.append(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="url(#g{k%len(glows)})" transform="rotate({r.uniform(-30,30):.1f} {cx:.1f} {cy:.1f})"/>')
    out+=feature(r,w,h)
    out.append('</svg>')
    open(f'sprites/scenery/late/{name}.svg','w').write('\n'.join(out)+'\n')
def lava(r,w,h):
    # molten cracks crossing the plain, kept away from the tile's leading and trailing edges
    o=[]
    vertical=h>w
    for k in range(4):
        pts=[]
        n=6
        for i in range(n+1):
            t=i/n
            if vertical:
                x=t*w; y=r.uniform(0.15,0.85)*h if i==0 else pts[-1][1]+r.uniform(-90,90)
                y=min(max(y,120),h-120)
            else:
                y=t*h; x=r.uniform(0.15,0.85)*w if i==0 else pts[-1][0]+r.uniform(-90,90)
                x=min(max(x,120),w-120)
            pts.append((x,y))
        d='M'+' L'.join(f'{x:.0f} {y:.0f}' for x,y in pts)
        o.append(f'<path d="{d}" stroke="#2a0c06" stroke-width="16" fill="none" stroke-linejoin="round" opacity="0.8"/>')
        o.append(f'<path d="{d}" stroke="#ff5a14" stroke-width="6" fill="none" stroke-linejoin="round" opacity="0.55"/>')
        o.append(f'<path d="{d}" stroke="#ffc23a" stroke-width="2" fill="none" stroke-linejoin="round" opacity="0.6"/>')
    for k in range(40):
        x=r.uniform(20,w-20); y=r.uniform(20,h-20)
        o.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r.uniform(1,2.6):.1f}" fill="#ffb070" fill-opacity="{r.uniform(0.3,0.7):.2f}"/>')
    return o
def storm(r,w,h):
    o=[]
    for k in range(3):
        x=r.uniform(0.15,0.85)*w; y=r.uniform(0.12,0.4)*h
        pts=[(x,y)]
        for i in range(6):
            x+=r.uniform(-40,40); y+=r.uniform(30,60)
            pts.append((x,y))
        if w>h: pts=[(p[1]*w/h*0.9, p[0]*h/w) for p in pts]
        d='M'+' L'.join(f'{x:.0f} {y:.0f}' for x,y in pts)
        o.append(f'<path d="{d}" stroke="#b99cff" stroke-width="5" fill="none" opacity="0.25" stroke-linejoin="round"/>')
        o.append(f'<path d="{d}" stroke="#efe6ff" stroke-width="1.6" fill="none" opacity="0.45" stroke-linejoin="round"/>')
    for k in range(70):
        x=r.uniform(10,w-10); y=r.uniform(10,h-10)
        o.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r.uniform(0.8,2):.1f}" fill="#d9ccff" fill-opacity="{r.uniform(0.25,0.6):.2f}"/>')
    return o
for v,(w,h) in (('v',(720,1280)),('h',(1280,720))):
    bg(f'ember_{v}_a',w,h,'#1c0905',['#8a1e0a','#b8360c','#5a1208'],lava,1+len(v))
    bg(f'ember_{v}_b',w,h,'#1a0806',['#a02a0c','#6e1a0a','#c24a10'],lava,11+len(v)+(w>h))
    bg(f'storm_{v}_a',w,h,'#120a26',['#3b1f6e','#5a2d91','#2a1560'],storm,21+(w>h))
    bg(f'storm_{v}_b',w,h,'#100822',['#4a2480','#2e1868','#6a34a0'],storm,31+(w>h))
# seamless near layers: embers drifting and storm rain, transparent
def near(name,w,h,fn,seed):
    r=random.Random(seed)
    out=[f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">']
    out+=fn(r,w,h)
    out.append('</svg>')
    open(f'sprites/scenery/late/{name}.svg','w').write('\n'.join(out)+'\n')
def embers(r,w,h):
    o=[]
    for k in range(70):
        x=r.uniform(0,w); y=r.uniform(4,h-4); s=r.uniform(1.2,3.4)
        c=r.choice(['#ffcf5a','#ff8a2b','#ff5a1a'])
        o.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{s:.1f}" fill="{c}" fill-opacity="{r.uniform(0.35,0.8):.2f}"/>')
    return o
def rain(r,w,h,horizontal):
    o=[]
    for k in range(90):
        x=r.uniform(0,w); y=r.uniform(20,h-20); l=r.uniform(10,26)
        if horizontal: o.append(f'<path d="M{x:.0f} {y:.0f} l{-l:.0f} {l*0.25:.0f}" stroke="#cbb8ff" stroke-width="1.4" stroke-opacity="{r.uniform(0.25,0.5):.2f}"/>')
        else: o.append(f'<path d="M{x:.0f} {y:.0f} l{l*0.25:.0f} {l:.0f}" stroke="#cbb8ff" stroke-width="1.4" stroke-opacity="{r.uniform(0.25,0.5):.2f}"/>')
    return o
near('embers_v',720,1280,embers,41); near('embers_h',1280,720,embers,42)
near('rain_v',720,1280,lambda r,w,h: rain(r,w,h,False),43); near('rain_h',1280,720,lambda r,w,h: rain(r,w,h,True),44)
