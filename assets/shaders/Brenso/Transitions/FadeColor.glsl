// The main texture fades into the material colour: 0 shows it untinted, 1 the full colour. A transparent
// main texture at 0 shows nothing, so the live scene beneath is seen.
@vertex
@include Brenso/Common/TexturedVertex
@fragment
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 source = texture(_MainTex, v_uv);
    vec3 rgb = mix(source.rgb, _Color.rgb, _Progress);
    float alpha = mix(source.a, _Color.a, _Progress);
    fragColor = vec4(rgb, alpha);
}
