// Sprites and text: the texture tinted by the vertex colour and the material colour.
@vertex
@include Brenso/Common/ColoredVertex
@fragment
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color * _Color;
}
